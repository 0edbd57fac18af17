// The network as the watch sees it. Without NetworkManager or
// systemd-networkd on the system bus, the rule is the default route: checked in
// a network namespace the test makes, where only a loopback device is and no
// traffic can leave the machine.

#include "platform/network/network_watch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/desktop/session_bus.h"

namespace platform {
namespace {

constexpr int kSkipped = 77;

// Waits on the watch's descriptors until it answers wanted; false when a
// generous deadline passed first.
bool WaitUntilPresent(NetworkWatch& watch, bool wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (watch.Present() != wanted) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    std::vector<pollfd> descriptors;
    for (const int descriptor : watch.Descriptors()) descriptors.push_back({descriptor, POLLIN, 0});
    poll(descriptors.data(), descriptors.size(), static_cast<int>(left.count()));
  }
  return true;
}

// Runs check in a child process in a network namespace of its own; the
// child's exit status: 0 when the check held, kSkipped without a namespace.
int InOwnNetworkNamespace(const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) _exit(kSkipped);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool RunCommand(const char* command) {
  const bool ran = std::system(command) == 0;
  if (!ran) std::fprintf(stderr, "failed: %s\n", command);
  return ran;
}

bool Expect(bool holds, const char* what) {
  if (!holds) std::fprintf(stderr, "not so: %s\n", what);
  return holds;
}

TEST(NetworkWatch, WithoutNetworkServicesFollowsTheDefaultRoute) {
  const int status = InOwnNetworkNamespace([] {
    // No system bus, so neither service answers.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kavelto-test-bus", 1);
    if (!RunCommand("ip link set lo up")) return false;
    NetworkWatch watch;
    return Expect(watch.Rule() == NetworkRule::DefaultRoute, "the default-route rule") &&
           Expect(!watch.Present(), "no network without a default route") &&
           RunCommand("ip route add default dev lo") &&
           Expect(WaitUntilPresent(watch, true), "a network once the default route is there") &&
           RunCommand("ip route del default dev lo") &&
           Expect(WaitUntilPresent(watch, false), "no network once it is gone");
  });
  if (status == kSkipped) GTEST_SKIP() << "no network namespace can be made here";
  EXPECT_EQ(status, 0);
}

// A route to one network only is no default route.
TEST(NetworkWatch, ARouteToOneNetworkIsNoDefaultRoute) {
  const int status = InOwnNetworkNamespace([] {
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kavelto-test-bus", 1);
    if (!RunCommand("ip link set lo up")) return false;
    NetworkWatch watch;
    return RunCommand("ip route add 192.0.2.0/24 dev lo") &&
           RunCommand("ip route add default dev lo table 100") &&
           Expect(!watch.Present(), "no network without a default route in the main table");
  });
  if (status == kSkipped) GTEST_SKIP() << "no network namespace can be made here";
  EXPECT_EQ(status, 0);
}

// Where NetworkManager runs, its rule is taken, and it answers as NetworkManager's own client does.
TEST(NetworkWatch, WhereNetworkManagerRunsItsConnectivityCounts) {
  const BusConnection bus = SystemBus();
  if (!bus || !OwnerOf(bus.get(), "org.freedesktop.NetworkManager"))
    GTEST_SKIP() << "NetworkManager does not run here";
  NetworkWatch watch;
  EXPECT_EQ(watch.Rule(), NetworkRule::NetworkManager);
  FILE* answer = popen("nmcli networking connectivity", "r");
  ASSERT_NE(answer, nullptr);
  char text[64] = {};
  const bool read = std::fgets(text, sizeof text, answer) != nullptr;
  pclose(answer);
  ASSERT_TRUE(read);
  EXPECT_EQ(watch.Present(), std::string(text).starts_with("full"));
}

}  // namespace
}  // namespace platform
