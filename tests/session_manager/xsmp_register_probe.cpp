// Registers COUNT connections with the session manager that SESSION_MANAGER
// names, through libSM's SmcOpenConnection, each asking for PREVIOUS_ID (none
// when it is not given), all of them open at once. Prints the client id each
// got, one a line; exits 1 as soon as one cannot register.
//
//   xsmp_register_probe COUNT [PREVIOUS_ID]

#include <X11/SM/SMlib.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  // A manager that closes the connection makes a failed registration, not a signal.
  signal(SIGPIPE, SIG_IGN);
  const int count = std::atoi(argv[1]);
  std::string previous = argc > 2 ? argv[2] : "";
  std::vector<SmcConn> connections;
  for (int i = 0; i < count; ++i) {
    SmcCallbacks callbacks{};
    char* id = nullptr;
    char error[256] = "";
    SmcConn connection =
        SmcOpenConnection(nullptr, nullptr, SmProtoMajor, SmProtoMinor, 0, &callbacks,
                          previous.empty() ? nullptr : previous.data(), &id, sizeof error, error);
    if (connection == nullptr) {
      std::fprintf(stderr, "xsmp_register_probe: %s\n", error);
      return 1;
    }
    std::printf("%s\n", id);
    std::fflush(stdout);
    std::free(id);
    connections.push_back(connection);
  }
  for (SmcConn connection : connections) SmcCloseConnection(connection, 0, nullptr);
  return 0;
}
