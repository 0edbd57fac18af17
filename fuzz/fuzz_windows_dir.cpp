/*
 * The first call makes the folder inside a function-local static; later calls return that same
 * path.
 */
#include "fuzz/fuzz_windows_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzz {
namespace {

std::string MakeFolder() {
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/kavelto-fuzz-XXXXXX";
  // mkdtemp fills in the X's inside pattern itself, so only from here on does pattern name the
  // folder.
  if (!mkdtemp(pattern.data())) std::abort();
  setenv("KAVELTO_WINDIR", pattern.c_str(), 1);
  return pattern;
}

struct Folder {
  std::string path = MakeFolder();
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& FuzzWindowsDirectory() {
  static const Folder folder;
  return folder.path;
}

}  // namespace fuzz
