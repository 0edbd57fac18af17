// A host library that is no module of the platform, for the loader's tests.

extern "C" int PlainLibraryFunction() { return 1; }
