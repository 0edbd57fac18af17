// Prints the program path the running executable gives itself, for the test
// that starts it through a symbolic link.

#include <cstdio>

#include "app/security/own_program_path.h"

int main() { std::puts(kavelto::OwnProgramPath().c_str()); }
