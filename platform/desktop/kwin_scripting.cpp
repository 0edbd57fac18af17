/*
 * Loads short JavaScript files into KWin over the session bus and serves the D-Bus calls those
 * scripts make back to this process. Minimizing and listing follow the same path: open a private
 * connection, look up KWin's unique name, write the script to a folder, add a message filter, then
 * load and start the script. The calling thread then dispatches messages until the filter sets a
 * flag in a struct on the caller's stack, or the time is up. The filter has to be in place before
 * the first dispatch, and it is removed before that struct goes away.
 */
#include "platform/desktop/kwin_scripting.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/desktop/session_bus.h"
#include "platform/desktop/session_process.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kKWin = "org.kde.KWin";
constexpr const char* kScripting = "org.kde.kwin.Scripting";
// The scripts call this interface and both filters match on it, so the two sides have to agree.
constexpr const char* kHelperInterface = "org.kavelto.Iconify";
// Also the limit for a whole listing in CloseThenList.
constexpr int kCallWait = 5000;  // ms; KWin answers at once

using Connection = BusConnection;
using Message = BusMessage;

// Null stands alike for a failed allocation, an error reply and a timeout, so callers test the
// result as a bool. A non-null result means that KWin returned normally, not that the value it
// returned was true.
Message Call(DBusConnection* bus, const char* path, const char* method, const char* firstArgument = nullptr,
             const char* secondArgument = nullptr) {
  Message call(dbus_message_new_method_call(kKWin, path, kScripting, method));
  if (!call) return nullptr;
  if (firstArgument)
    dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &firstArgument, DBUS_TYPE_INVALID);
  if (secondArgument)
    dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &secondArgument, DBUS_TYPE_INVALID);
  return CallAndWait(bus, call.get(), kCallWait);
}

// The script asks this helper about each window, the ones there and the ones
// that come, and minimizes the one it confirms, then says so.
std::string ScriptFor(const char* helper) {
  // The answers come back asynchronously, so several windows may be confirmed; done lets the first
  // one through and the rest return early. The helper is a unique bus name, giving for example var
  // helper = ":1.42"; in the script.
  return std::string("(function () {\n  var helper = \"") + helper + "\";\n" + "  var iface = \"" +
         kHelperInterface + "\";\n" + R"(  var done = false;
  function ask(window) {
    callDBus(helper, "/", iface, "Window", window.pid, function (ours) {
      if (!ours || done) return;
      done = true;
      window.minimized = true;
      callDBus(helper, "/", iface, "Minimized");
    });
  }
  workspace.clientAdded.connect(ask);
  workspace.clientList().forEach(ask);
})();
)";
}

// A folder of the helper's own for the script, which KWin reads by its path.
class ScriptFile {
 public:
  // mkdtemp fills in the X's in place, so it needs a writable string. When it fails, folder_ stays
  // empty, which is how Written and the destructor know that there is nothing.
  explicit ScriptFile(const std::string& text) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string pattern = (runtime && *runtime ? std::string(runtime) : "/tmp") + "/kavelto-kwin-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    // The temporary stream is closed at the end of this statement, so the text is flushed before
    // KWin is given the path.
    std::ofstream(folder_ / "iconify.js") << text;
  }
  ~ScriptFile() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  // A copy's destructor would remove the folder while the other object still hands out its path.
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  [[nodiscard]] bool Written() const { return !folder_.empty() && fs::exists(folder_ / "iconify.js"); }
  std::string Path() const { return (folder_ / "iconify.js").string(); }

 private:
  fs::path folder_;
};

struct Watch {
  pid_t session;
  // The unique name, not org.kde.KWin: the sender of a message is given as a unique name, so this
  // is what it can be compared with.
  std::string kwinOwner;
  bool minimized = false;
};

// Accepts either integer width, for window.pid from a script as well as for the bus's own reply in
// KWinProcess. Signed values are read into unsigned storage of the same size and cast back: an
// INT32 of -1 is read as 4294967295 and becomes -1 again, which IsOfSession rejects.
std::optional<pid_t> ProcessArgument(DBusMessage* message) {
  DBusMessageIter argument;
  if (!dbus_message_iter_init(message, &argument)) return std::nullopt;
  switch (dbus_message_iter_get_arg_type(&argument)) {
    case DBUS_TYPE_INT32:
    case DBUS_TYPE_UINT32: {
      dbus_uint32_t value = 0;
      dbus_message_iter_get_basic(&argument, &value);
      return static_cast<pid_t>(value);
    }
    case DBUS_TYPE_INT64:
    case DBUS_TYPE_UINT64: {
      dbus_uint64_t value = 0;
      dbus_message_iter_get_basic(&argument, &value);
      return static_cast<pid_t>(value);
    }
    default:
      return std::nullopt;
  }
}

// Only KWin's questions are answered.
DBusHandlerResult Answer(DBusConnection* bus, DBusMessage* message, void* data) {
  Watch& watch = *static_cast<Watch*>(data);
  if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL ||
      !dbus_message_has_interface(message, kHelperInterface))
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  const char* sender = dbus_message_get_sender(message);
  // Left unhandled, the message gets no answer from here and can set neither flag nor window.
  if (!sender || watch.kwinOwner != sender) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  Message reply(dbus_message_new_method_return(message));
  if (!reply) return DBUS_HANDLER_RESULT_NEED_MEMORY;
  if (dbus_message_is_method_call(message, kHelperInterface, "Window")) {
    const auto process = ProcessArgument(message);
    // libdbus reads a boolean argument through a dbus_bool_t, which is wider than a C++ bool. A
    // call without a usable process id is still answered, with false.
    dbus_bool_t ours = process && IsOfSession(*process, watch.session);
    dbus_message_append_args(reply.get(), DBUS_TYPE_BOOLEAN, &ours, DBUS_TYPE_INVALID);
  } else if (dbus_message_is_method_call(message, kHelperInterface, "Minimized")) {
    watch.minimized = true;
  }
  // This queues the reply; what is not yet written goes out while the waiting loop runs on.
  dbus_connection_send(bus, reply.get(), nullptr);
  return DBUS_HANDLER_RESULT_HANDLED;
}

}  // namespace

// KWin owns its name a moment before its scripting object is there: the
// object is asked.
bool KWinScriptingRuns() {
  const Connection bus = SessionBus();
  if (!bus) return false;
  DBusError error;
  dbus_error_init(&error);
  const bool owned = dbus_bus_name_has_owner(bus.get(), kKWin, &error);
  dbus_error_free(&error);
  // The reply itself is the proof, whatever it says: a plain "not loaded" also shows that the
  // scripting object exists.
  return owned && Call(bus.get(), "/Scripting", "isScriptLoaded", "kavelto-iconify");
}

bool MinimizeFirstWindowOfSessionInKWin(pid_t session, std::chrono::milliseconds wait) {
  const Connection bus = SessionBus();
  if (!bus) return false;
  Watch watch{session, OwnerOf(bus.get(), kKWin).value_or(""), false};
  if (watch.kwinOwner.empty()) return false;
  // KWin has to call back on this very connection, so the script gets its unique name. The file
  // stays until this function returns, after the script is unloaded.
  const ScriptFile script(ScriptFor(dbus_bus_get_unique_name(bus.get())));
  if (!script.Written()) return false;
  if (!dbus_connection_add_filter(bus.get(), Answer, &watch, nullptr)) return false;
  // The process id keeps helpers that run at the same time from loading or unloading each other's
  // script.
  const std::string name = "kavelto-iconify-" + std::to_string(getpid());
  const std::string path = script.Path();
  if (Call(bus.get(), "/Scripting", "loadScript", path.c_str(), name.c_str()) &&
      Call(bus.get(), "/Scripting", "start")) {
    // The wait starts once KWin has accepted the script; the calls before it have their own
    // limits.
    const auto deadline = Clock::now() + wait;
    while (!watch.minimized && Clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      // The cast drops fractions, so with 0.4 ms left the count is 0; the added 1 makes the call
      // block briefly instead of spinning. A false result means that the bus is gone.
      if (!dbus_connection_read_write_dispatch(bus.get(), static_cast<int>(left.count()) + 1)) break;
    }
  }
  // Done also after a timeout or a failed start, or the script would stay in KWin and go on
  // reacting to new windows.
  static_cast<void>(Call(bus.get(), "/Scripting", "unloadScript", name.c_str()));
  // libdbus finds a filter by the function and data pair, so both must be the ones that were
  // added.
  dbus_connection_remove_filter(bus.get(), Answer, &watch);
  return watch.minimized;
}

namespace {

// What a listing script told: the windows, and that it is through.
struct Listing {
  std::string kwinOwner;
  std::vector<KWinWindow> windows;
  // Tells a finished listing without windows from one that was cut short.
  bool done = false;
};

DBusHandlerResult TakeListing(DBusConnection* bus, DBusMessage* message, void* data) {
  Listing& listing = *static_cast<Listing*>(data);
  if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL ||
      !dbus_message_has_interface(message, kHelperInterface))
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  const char* sender = dbus_message_get_sender(message);
  if (!sender || listing.kwinOwner != sender) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  if (dbus_message_is_method_call(message, kHelperInterface, "Window")) {
    const auto process = ProcessArgument(message);
    DBusMessageIter argument;
    // A missing or non-string class leaves the name empty, and the window is still listed. The
    // text belongs to the message and is copied into the KWinWindow below.
    const char* name = "";
    if (dbus_message_iter_init(message, &argument) && dbus_message_iter_next(&argument) &&
        dbus_message_iter_get_arg_type(&argument) == DBUS_TYPE_STRING)
      dbus_message_iter_get_basic(&argument, &name);
    if (process) listing.windows.push_back({*process, name});
  } else if (dbus_message_is_method_call(message, kHelperInterface, "Done")) {
    listing.done = true;
  }
  // The listing script passes no callback, so a reply that cannot be allocated loses nothing.
  if (const Message reply{dbus_message_new_method_return(message)})
    dbus_connection_send(bus, reply.get(), nullptr);
  return DBUS_HANDLER_RESULT_HANDLED;
}

// Runs a script that first closes the normal windows of the processes in
// toClose, then tells this helper every normal window left, and that it is
// through; what it told, nullopt without KWin or an answer.
std::optional<std::vector<KWinWindow>> CloseThenList(const std::set<pid_t>& toClose) {
  const Connection bus = SessionBus();
  if (!bus) return std::nullopt;
  Listing listing{OwnerOf(bus.get(), kKWin).value_or(""), {}, false};
  if (listing.kwinOwner.empty()) return std::nullopt;
  std::string processes;
  // The set {12, 40} becomes "12, 40"; an empty set gives an empty array, and the script closes
  // nothing.
  for (const pid_t process : toClose) processes += (processes.empty() ? "" : ", ") + std::to_string(process);
  const ScriptFile script(std::string("(function () {\n  var helper = \"") +
                          dbus_bus_get_unique_name(bus.get()) + "\";\n  var iface = \"" + kHelperInterface +
                          "\";\n  var toClose = [" + processes + "];\n" +
                          R"(  workspace.clientList().forEach(function (window) {
    if (window.normalWindow && toClose.indexOf(window.pid) >= 0) window.closeWindow();
  });
  workspace.clientList().forEach(function (window) {
    if (window.normalWindow) callDBus(helper, "/", iface, "Window", window.pid, String(window.resourceClass));
  });
  callDBus(helper, "/", iface, "Done");
})();
)");
  if (!script.Written() || !dbus_connection_add_filter(bus.get(), TakeListing, &listing, nullptr))
    return std::nullopt;
  // One process may list repeatedly, so the process id alone would repeat: process 500 uses
  // kavelto-windows-500-1, then kavelto-windows-500-2.
  static int scripts = 0;
  const std::string name = "kavelto-windows-" + std::to_string(getpid()) + "-" + std::to_string(++scripts);
  const std::string path = script.Path();
  if (Call(bus.get(), "/Scripting", "loadScript", path.c_str(), name.c_str()) &&
      Call(bus.get(), "/Scripting", "start")) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kCallWait);
    while (!listing.done && Clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (!dbus_connection_read_write_dispatch(bus.get(), static_cast<int>(left.count()) + 1)) break;
    }
  }
  static_cast<void>(Call(bus.get(), "/Scripting", "unloadScript", name.c_str()));
  dbus_connection_remove_filter(bus.get(), TakeListing, &listing);
  // A partial list is dropped, since the caller could not tell it from a complete one.
  if (!listing.done) return std::nullopt;
  return std::move(listing.windows);
}

}  // namespace

// Asks the bus daemon instead of KWin, so no script is needed. The daemon resolves the well-known
// name to its owner; without an owner it sends an error, which ends as nullopt.
std::optional<pid_t> KWinProcess() {
  const Connection bus = SessionBus();
  if (!bus) return std::nullopt;
  const Message call(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                                  "GetConnectionUnixProcessID"));
  const char* name = kKWin;
  if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID))
    return std::nullopt;
  const Message reply = CallAndWait(bus.get(), call.get(), kCallWait);
  return reply ? ProcessArgument(reply.get()) : std::nullopt;
}

std::optional<std::vector<KWinWindow>> KWinWindows() { return CloseThenList({}); }

std::optional<std::vector<KWinWindow>> CloseKWinWindowsOf(const std::set<pid_t>& processes) {
  return CloseThenList(processes);
}

}  // namespace platform
