/*
 * Asks the systemd manager over D-Bus to put a process into a new scope, then waits for that job
 * to finish. The constructor opens the connection and adds the signal match, and Hold needs both:
 * it makes a name, sends StartTransientUnit, takes the job's path from the reply and reads signals
 * until that job's JobRemoved arrives. A failure on the way comes out as an empty string, without
 * its reason.
 */
#include "platform/exec/transient_scope.h"

#include <sys/random.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/desktop/session_bus.h"

namespace platform {
namespace {

constexpr const char* kManager = "org.freedesktop.systemd1";
constexpr const char* kManagerPath = "/org/freedesktop/systemd1";
constexpr const char* kManagerInterface = "org.freedesktop.systemd1.Manager";
constexpr const char* kJobRemovedRule =
    "type='signal',sender='org.freedesktop.systemd1',path='/org/freedesktop/systemd1',"
    "interface='org.freedesktop.systemd1.Manager',member='JobRemoved'";
// The manager answers at once; the program waits for it before it runs.
constexpr std::chrono::seconds kManagerWait{5};
constexpr std::size_t kUnitNameMax = 255;

// Since '/' turns into '-', a real '-' has to become \x2d. A backslash is escaped too, so each one
// in the result starts a four-character escape, which CutToLength relies on. "my app" gives
// my\x20app, and a leading '.' gives \x2e.
std::string Escaped(std::string_view part) {
  std::string escaped;
  for (std::size_t i = 0; i < part.size(); ++i) {
    const auto c = static_cast<unsigned char>(part[i]);
    if (c == '/') {
      escaped += '-';
    } else if ((std::isalnum(c) && c < 0x80) || c == ':' || c == '_' || (c == '.' && i > 0)) {
      escaped += static_cast<char>(c);
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      escaped += code;
    }
  }
  return escaped;
}

// Cut at a character, never inside an escape.
std::string CutToLength(const std::string& escaped, std::size_t length) {
  if (escaped.size() <= length) return escaped;
  std::size_t cut = length;
  // The last escape starting at or before the cut is dropped whole if it would cross it. With
  // length 220, an escape at 218 would end at 222, so the cut moves back to 218; one at 216 ends
  // at 220 and stays.
  const std::size_t escape = escaped.rfind('\\', cut);
  if (escape != std::string::npos && escape + 4 > cut) cut = escape;
  return escaped.substr(0, cut);
}

std::uint64_t RandomNumber() {
  std::uint64_t number = 0;
  // A failure returns -1, which is unequal to the size as well, so errors and short reads both
  // fall back to the clock.
  if (getrandom(&number, sizeof number, 0) != sizeof number) {
    number = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  return number;
}

bool AppendProperties(DBusMessageIter* args, const std::string& description, pid_t process) {
  DBusMessageIter properties, property, variant, pids;
  const char* pidsName = "PIDs";
  const char* descriptionName = "Description";
  const char* descriptionText = description.c_str();
  const auto pid = static_cast<dbus_uint32_t>(process);
  // Builds the a(sv) argument. Containers must close in the reverse order of opening, and property
  // and variant are used again only once the first pair is closed. The chain stops at the first
  // failure with containers still open; the caller then drops the message.
  return dbus_message_iter_open_container(args, DBUS_TYPE_ARRAY, "(sv)", &properties) &&
         // PIDs: au
         dbus_message_iter_open_container(&properties, DBUS_TYPE_STRUCT, nullptr, &property) &&
         dbus_message_iter_append_basic(&property, DBUS_TYPE_STRING, &pidsName) &&
         dbus_message_iter_open_container(&property, DBUS_TYPE_VARIANT, "au", &variant) &&
         dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "u", &pids) &&
         dbus_message_iter_append_basic(&pids, DBUS_TYPE_UINT32, &pid) &&
         dbus_message_iter_close_container(&variant, &pids) &&
         dbus_message_iter_close_container(&property, &variant) &&
         dbus_message_iter_close_container(&properties, &property) &&
         // Description: s
         dbus_message_iter_open_container(&properties, DBUS_TYPE_STRUCT, nullptr, &property) &&
         dbus_message_iter_append_basic(&property, DBUS_TYPE_STRING, &descriptionName) &&
         dbus_message_iter_open_container(&property, DBUS_TYPE_VARIANT, "s", &variant) &&
         dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &descriptionText) &&
         dbus_message_iter_close_container(&property, &variant) &&
         dbus_message_iter_close_container(&properties, &property) &&
         dbus_message_iter_close_container(args, &properties);
}

BusMessage StartScopeCall(const std::string& name, const std::string& description, pid_t process) {
  BusMessage call(
      dbus_message_new_method_call(kManager, kManagerPath, kManagerInterface, "StartTransientUnit"));
  if (!call) return nullptr;
  DBusMessageIter args, auxiliary;
  dbus_message_iter_init_append(call.get(), &args);
  const char* unit = name.c_str();
  const char* mode = "fail";
  // The arguments must add up to the signature ssa(sv)a(sa(sv)), so the last array is opened and
  // closed even though it holds nothing.
  const bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &unit) &&
                     dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &mode) &&
                     AppendProperties(&args, description, process) &&
                     dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "(sa(sv))", &auxiliary) &&
                     dbus_message_iter_close_container(&args, &auxiliary);
  return built ? std::move(call) : nullptr;
}

std::string JobOf(DBusMessage* reply) {
  const char* job = nullptr;
  DBusError error;
  dbus_error_init(&error);
  const bool got = dbus_message_get_args(reply, &error, DBUS_TYPE_OBJECT_PATH, &job, DBUS_TYPE_INVALID);
  dbus_error_free(&error);
  // job points into the reply's memory, so it is copied while the caller still holds the reply.
  return got && job ? std::string(job) : std::string();
}

// The result of job ("done" when the scope holds the process), once its
// JobRemoved signal came; empty when none came in time.
std::string ResultOfJob(DBusConnection* bus, const std::string& job,
                        std::chrono::steady_clock::time_point until) {
  // The queue is emptied before each wait, because the signal may have been read from the socket
  // along with the reply. Messages that don't match are consumed and dropped.
  for (;;) {
    while (DBusMessage* message = dbus_connection_pop_message(bus)) {
      const BusMessage held(message);
      if (!dbus_message_is_signal(message, kManagerInterface, "JobRemoved")) continue;
      dbus_uint32_t id = 0;
      const char* path = nullptr;
      const char* unit = nullptr;
      const char* result = nullptr;
      DBusError error;
      dbus_error_init(&error);
      const bool got =
          dbus_message_get_args(message, &error, DBUS_TYPE_UINT32, &id, DBUS_TYPE_OBJECT_PATH, &path,
                                DBUS_TYPE_STRING, &unit, DBUS_TYPE_STRING, &result, DBUS_TYPE_INVALID);
      dbus_error_free(&error);
      // result belongs to the message; the returned string is built before held releases it.
      if (got && path == job) return result;
    }
    // Rounded up, so that 0.4 ms left waits 1 ms instead of counting as time run out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !dbus_connection_read_write(bus, static_cast<int>(left.count()))) return {};
  }
}

}  // namespace

std::string ScopeNameFor(std::string_view program, std::uint64_t random) {
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "-%016llx.scope", static_cast<unsigned long long>(random));
  const std::string prefix = "app-kavelto-";
  // The prefix takes 12 characters and the suffix 23, which leaves 220 for the escaped program
  // name; the random part is never cut.
  const std::string entry = CutToLength(Escaped(program), kUnitNameMax - prefix.size() - std::strlen(suffix));
  return prefix + entry + suffix;
}

struct UserScopes::Bus {
  BusConnection connection;
};

// bus_ is set only when each step succeeded, so a non-null bus_ means the match is in place.
UserScopes::UserScopes() {
  BusConnection bus = SessionBus();
  if (!bus || !OwnerOf(bus.get(), kManager)) return;
  DBusError error;
  dbus_error_init(&error);
  // Given an error to fill in, libdbus waits for the bus's answer, so the match is active before
  // Hold can start a job.
  dbus_bus_add_match(bus.get(), kJobRemovedRule, &error);
  const bool matched = !dbus_error_is_set(&error);
  dbus_error_free(&error);
  if (matched) bus_ = std::make_unique<Bus>(Bus{std::move(bus)});
}

// Defined here because unique_ptr needs the complete Bus to delete it.
UserScopes::~UserScopes() = default;

std::string UserScopes::Hold(pid_t process, std::string_view program) {
  if (!bus_) return {};
  // One deadline covers both the reply and the signal: a reply after 2 seconds leaves 3 for the
  // signal.
  const auto until = std::chrono::steady_clock::now() + kManagerWait;
  const std::string name = ScopeNameFor(program, RandomNumber());
  const BusMessage call = StartScopeCall(name, std::string(program) + " started by Kavelto", process);
  if (!call) return {};
  DBusConnection* bus = bus_->connection.get();
  const BusMessage reply =
      CallAndWait(bus, call.get(), static_cast<int>(std::chrono::milliseconds(kManagerWait).count()));
  const std::string job = reply ? JobOf(reply.get()) : std::string();
  // A job that ended with another result than "done" is treated like one that timed out.
  if (job.empty() || ResultOfJob(bus, job, until) != "done") return {};
  return name;
}

}  // namespace platform
