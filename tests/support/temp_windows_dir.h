#pragma once
// A fresh, empty Windows directory for one test: KAVELTO_WINDIR points at a new
// temporary folder for the fixture's life, and the folder is removed afterwards.

#include <filesystem>
#include <string>

namespace kavelto::testing {

class TempWindowsDir {
 public:
  TempWindowsDir();
  ~TempWindowsDir();
  TempWindowsDir(const TempWindowsDir&) = delete;
  TempWindowsDir& operator=(const TempWindowsDir&) = delete;

  const std::filesystem::path& host() const { return host_; }
  // A file of the folder, as a host path.
  std::filesystem::path file(const std::string& name) const { return host_ / name; }

 private:
  std::filesystem::path host_;
  std::string previous_;
  bool hadPrevious_ = false;
};

}  // namespace kavelto::testing
