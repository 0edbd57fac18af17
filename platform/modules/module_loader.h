#pragma once
// Libraries loaded at run time by their Windows file name and called by ordinal
// or by name.
// "zendrak.dll" is the host library libzendrak.so in the program's own folder; a
// name with a folder (C:\libs\zendrak.dll) is looked for in that folder. A
// library is a module of this platform when it exports a ModuleDefinition
// (platform/modules/module_definition.h). Loading a module again shares it: its entry
// point runs once, and it stays until as many FreeLibrary calls.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/modules/module_definition.h"

namespace platform {

enum class LoadLibraryError {
  None,
  FileNotFound,
  InvalidModule,         // the host cannot load it, or it is no module of this platform
  InitializationFailed,  // its LibMain answered 0
};

struct LoadedLibrary {
  HINSTANCE module = nullptr;  // nullptr when loading failed
  LoadLibraryError error = LoadLibraryError::None;
  std::string reason;  // what went wrong, in the host's words where it has them
};

LoadedLibrary LoadLibrary(std::string_view fileName);

// Unloads a module when this ends its last load. A handle that names no loaded
// module is ignored.
void FreeLibrary(HINSTANCE module);

// The function a module exports under an ordinal; nullptr when the module exports
// none under it or the handle names no loaded module.
FARPROC GetProcAddress(HINSTANCE module, std::uint16_t ordinal);

// The function a module exports under a name, matched without regard to ASCII
// case as Windows matches module names; nullptr when there is none.
FARPROC GetProcAddress(HINSTANCE module, std::string_view name);

// Unloads every module, however often it was loaded, as at the process's start.
// For tests: handles and functions of those modules are no longer valid.
void FreeAllLibraries();

}  // namespace platform
