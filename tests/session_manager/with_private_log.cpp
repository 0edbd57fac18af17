// Runs a command with a /dev of its own whose log (/dev/log) is SOCKET, so a
// test reads what the command and its children send to the system log. The
// real /dev is bound in FOLDER, and every entry of it is linked from the new
// one. Needs the right to make a mount namespace.
//
//   with_private_log SOCKET FOLDER COMMAND [ARGUMENT...]

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
  if (argc < 4) return 2;
  const fs::path socket = argv[1];
  const fs::path folder = argv[2];
  std::error_code error;
  fs::create_directories(folder, error);
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("/dev", folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0 ||
      mount("kavelto-test-dev", "/dev", "tmpfs", 0, "mode=0755") != 0) {
    std::perror("with_private_log");
    return 77;
  }
  for (const auto& entry : fs::directory_iterator(folder, error))
    fs::create_symlink(entry.path(), fs::path("/dev") / entry.path().filename(), error);
  fs::create_symlink(socket, "/dev/log", error);
  execv(argv[3], argv + 3);
  std::perror("with_private_log");
  return 127;
}
