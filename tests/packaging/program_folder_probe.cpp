// Prints what a program of the installed tree finds of its own folder, one line
// each: the folder (DOS path), the path SYSTEM.INI's shell gets, and whether the
// disk library loads from there. Installed beside the program and started
// through a link, it shows what the program sees when started from /usr/bin.
#include <iostream>

#include "app/security/own_program_path.h"
#include "platform/dos/dos_paths.h"
#include "platform/modules/module_loader.h"

int main() {
  std::cout << platform::ExecutableDirectory() << "\n" << kavelto::OwnProgramPath() << "\n";
  const platform::LoadedLibrary library = platform::LoadLibrary("zendrak.dll");
  std::cout << (library.module ? "zendrak.dll loaded" : library.reason) << "\n";
}
