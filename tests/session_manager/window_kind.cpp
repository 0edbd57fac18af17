/*
 * Asks the X server for the window list kept on the root window, finds the entry with a given
 * title, and returns that window's types and states as names. Each question is a request followed
 * at once by a wait for its reply. Property fetches the raw data, Values turns it into numbers and
 * AtomNames those into strings; a missing reply yields an empty result.
 */
#include "tests/session_manager/window_kind.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace kavelto::testing {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
          nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The length 1024 counts 32-bit units, so at most 4096 bytes of a property are read.
Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type) {
  return {xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 1024),
                                 nullptr),
          &std::free};
}

// An absent property has format 0 and gives no values. The length is in bytes, so 8 bytes make 2
// values.
std::vector<std::uint32_t> Values(const Reply<xcb_get_property_reply_t>& reply) {
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::set<std::string> AtomNames(xcb_connection_t* connection, const std::vector<std::uint32_t>& atoms) {
  std::set<std::string> names;
  for (const std::uint32_t atom : atoms) {
    Reply<xcb_get_atom_name_reply_t> name(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &std::free);
    // The name has no terminating null, so its length is passed.
    if (name) names.emplace(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
  }
  return names;
}

}  // namespace

WindowKind KindOfWindow(const std::string& title) {
  WindowKind kind;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even on failure, and it still has to be disconnected.
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return kind;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  for (const std::uint32_t window :
       Values(Property(connection, root, Atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW))) {
    const auto name = Property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    // The title must match in full, and the first such window in the list is taken.
    if (!name || std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                             static_cast<std::size_t>(xcb_get_property_value_length(name.get()))) != title)
      continue;
    kind.types = AtomNames(
        connection,
        Values(Property(connection, window, Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM)));
    kind.states = AtomNames(
        connection, Values(Property(connection, window, Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM)));
    break;
  }
  xcb_disconnect(connection);
  return kind;
}

}  // namespace kavelto::testing
