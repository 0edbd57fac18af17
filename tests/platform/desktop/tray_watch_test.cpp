// The system tray as the watch sees it: a real tray (trayer) on Xvfb that comes
// late and goes, and a StatusNotifierWatcher name on a real session bus.

#include "platform/desktop/tray_watch.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "tests/support/running_process.h"
#include "tests/support/session_bus_daemon.h"
#include "tests/support/xvfb_desktop.h"

namespace platform {
namespace {

using kavelto::testing::RunningProcess;
using kavelto::testing::SessionBusDaemon;
using kavelto::testing::XvfbDesktop;

constexpr const char* kTrayer = "/usr/bin/trayer";
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";

// Waits on the watch's descriptors until it answers wanted; false when a
// generous deadline passed first.
bool WaitUntilPresent(TrayWatch& watch, bool wanted) {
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

// Neither the tests' own display nor their session bus may have a tray.
class TrayWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SessionBusDaemon::Available()) GTEST_SKIP() << "dbus-daemon is not installed";
    bus_ = std::make_unique<SessionBusDaemon>();
  }
  std::unique_ptr<SessionBusDaemon> bus_;
};

// In a Wayland session the X11 display is Xwayland's, which is left alone.
TEST_F(TrayWatchTest, SeesTheX11TrayComeLateAndGo) {
  if (!XvfbDesktop::Available() || access(kTrayer, X_OK) != 0) GTEST_SKIP() << "Xvfb or trayer is missing";
  unsetenv("WAYLAND_DISPLAY");
  XvfbDesktop desktop;
  TrayWatch watch;
  EXPECT_FALSE(watch.Present());
  auto tray = std::make_unique<RunningProcess>(std::vector<std::string>{kTrayer});
  EXPECT_TRUE(WaitUntilPresent(watch, true)) << "the tray's selection got no owner";
  setenv("WAYLAND_DISPLAY", "wayland-kavelto-test", 1);
  EXPECT_FALSE(TrayWatch().Present()) << "Xwayland's display was asked";
  unsetenv("WAYLAND_DISPLAY");
  tray.reset();
  EXPECT_TRUE(WaitUntilPresent(watch, false)) << "the tray's end was not seen";
}

TEST_F(TrayWatchTest, SeesAStatusNotifierWatcherOnTheSessionBus) {
  unsetenv("DISPLAY");
  TrayWatch watch;
  EXPECT_FALSE(watch.Present());
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* watcher = dbus_connection_open_private(bus_->address().c_str(), &error);
  ASSERT_NE(watcher, nullptr) << error.message;
  ASSERT_TRUE(dbus_bus_register(watcher, &error)) << error.message;
  EXPECT_EQ(dbus_bus_request_name(watcher, kWatcherName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error),
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
  EXPECT_TRUE(WaitUntilPresent(watch, true)) << "the watcher's name was not seen";
  dbus_connection_close(watcher);
  dbus_connection_unref(watcher);
  EXPECT_TRUE(WaitUntilPresent(watch, false)) << "the watcher's end was not seen";
  dbus_error_free(&error);
}

}  // namespace
}  // namespace platform
