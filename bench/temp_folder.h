#pragma once
// Folders of the benchmarks' own, so that none reads or writes the user's.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kavelto::bench {

// A new folder under the system's temporary folder, removed with its contents.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavelto-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A temporary folder that is the Windows directory ($KAVELTO_WINDIR) from its
// making on.
class BenchWindowsDir {
 public:
  BenchWindowsDir() { setenv("KAVELTO_WINDIR", folder_.path().c_str(), 1); }
  const std::filesystem::path& host() const { return folder_.path(); }

 private:
  TempFolder folder_;
};

}  // namespace kavelto::bench
