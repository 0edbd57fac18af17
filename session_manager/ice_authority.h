#pragma once
// The ICE authority entries that let only this user's programs connect: a
// fresh random MIT-MAGIC-COOKIE-1 for each address the manager listens on, for
// the ICE and the XSMP protocols, added to the user's ICE authority file
// ($ICEAUTHORITY, else ~/.ICEauthority) where libSM's clients look for it, and
// removed from it again when the manager ends.

#include <X11/ICE/ICElib.h>
#include <X11/ICE/ICEutil.h>

#include <string>
#include <vector>

namespace session_manager {

class IceAuthority {
 public:
  // Makes the cookies, hands them to libICE for the listeners and writes them to
  // the authority file. Throws std::runtime_error when the file cannot be written.
  IceAuthority(int listenerCount, IceListenObj* listeners);
  ~IceAuthority();
  IceAuthority(const IceAuthority&) = delete;
  IceAuthority& operator=(const IceAuthority&) = delete;

 private:
  struct Cookie {
    std::string protocol;
    std::string networkId;
    std::string data;
  };
  // Rewrites the file with its other entries and, when keepOurs, ours.
  void RewriteFile(bool keepOurs) const;

  std::vector<Cookie> cookies_;
};

}  // namespace session_manager
