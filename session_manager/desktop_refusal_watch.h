#pragma once
// Which program of a hosted desktop refused a shutdown that its own manager
// decided: Xfce's manager lists its clients on the session bus
// (org.xfce.Session.Client objects) and tells each change of their state and
// the cancel, and only the client talking to its user can cancel. The other
// managers tell no such thing; there the refuser stays unknown.

#include <string>

#include "platform/desktop/session_bus.h"

namespace session_manager {

class DesktopRefusalWatch {
 public:
  // Starts watching; watches nothing without a bus.
  DesktopRefusalWatch();

  // Reads what the bus brought, without waiting; called while the manager decides.
  void Read();
  // The file name of the program that was talking to its user when the
  // shutdown was cancelled, once everything the manager told before is in;
  // empty when unknown or nothing was cancelled.
  std::string Refuser();

 private:
  platform::BusConnection bus_;
  std::string interacting_;
  bool cancelled_ = false;
};

}  // namespace session_manager
