// A program for the tests that start programs for real: it appends to the file
// named by $KAVELTO_RECORDER_LOG one record of how it was started (working
// directory, its own file, arguments, process, fork time, session, standard
// input, open descriptors) and exits; with $KAVELTO_RECORDER_STAY set to a number of
// seconds, it runs on that long first, so that a test finds it running.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string OpenDescriptors() {
  std::string list;
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return list;
  const int own = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own) continue;
    list += std::string(list.empty() ? "" : ",") + entry->d_name;
  }
  closedir(folder);
  return list;
}

// When the process was forked, in clock ticks since boot (field 22 of
// /proc/self/stat): programs started one after the other have rising values.
std::string ForkTime() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int number = 3; number <= 22 && fields >> field; ++number) {
  }
  return field;
}

bool InputIsDevNull() {
  struct stat input;
  struct stat devNull;
  return fstat(STDIN_FILENO, &input) == 0 && stat("/dev/null", &devNull) == 0 &&
         input.st_rdev == devNull.st_rdev && S_ISCHR(input.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  const char* log = std::getenv("KAVELTO_RECORDER_LOG");
  if (!log) return 2;
  char cwd[4096];
  std::string record = "start\n";
  record += "cwd " + std::string(getcwd(cwd, sizeof cwd) ? cwd : "?") + "\n";
  char exe[4096];
  const ssize_t exeLength = readlink("/proc/self/exe", exe, sizeof exe - 1);
  record += "exe " + std::string(exe, exeLength > 0 ? static_cast<std::size_t>(exeLength) : 0) + "\n";
  for (int i = 1; i < argc; ++i) record += "arg " + std::string(argv[i]) + "\n";
  record += "pid " + std::to_string(getpid()) + "\n";
  record += "forked " + ForkTime() + "\n";
  record += "sid " + std::to_string(getsid(0)) + "\n";
  record += std::string("stdin ") + (InputIsDevNull() ? "devnull" : "other") + "\n";
  record += "fds " + OpenDescriptors() + "\n";
  record += "end\n";
  // One write to a file opened for appending keeps records of programs started
  // at the same moment apart.
  const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return 3;
  const bool written = write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
  close(fd);
  if (const char* stay = std::getenv("KAVELTO_RECORDER_STAY")) sleep(static_cast<unsigned>(std::atoi(stay)));
  return written ? 0 : 4;
}
