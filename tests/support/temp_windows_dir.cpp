/*
 * Creates a uniquely named folder under the system's temporary directory and points KAVELTO_WINDIR
 * at it; destruction first restores or unsets the variable, then deletes the folder.
 */
#include "tests/support/temp_windows_dir.h"

#include <cstdlib>
#include <stdexcept>

namespace kavelto::testing {

TempWindowsDir::TempWindowsDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kavelto-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  host_ = pattern;
  if (const char* old = std::getenv("KAVELTO_WINDIR")) {
    previous_ = old;
    hadPrevious_ = true;
  }
  setenv("KAVELTO_WINDIR", host_.c_str(), 1);
}

TempWindowsDir::~TempWindowsDir() {
  if (hadPrevious_)
    setenv("KAVELTO_WINDIR", previous_.c_str(), 1);
  else
    unsetenv("KAVELTO_WINDIR");
  std::error_code ignored;
  std::filesystem::remove_all(host_, ignored);
}

}  // namespace kavelto::testing
