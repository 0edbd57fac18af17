#pragma once
// The auto-start countdown of the SignOn window without the window: the texts it
// shows and when it ends. The window feeds it one tick a second from a
// TickSource and closes when Tick or Cancel says the countdown is over.

#include <string>
#include <string_view>

#include "app/common/language.h"

namespace kavelto {

class Countdown {
 public:
  // languageCode is the "Language" setting as loaded at start-up: "FR" is French.
  Countdown(int lengthSeconds, std::string_view languageCode);

  std::string_view Hint() const;
  std::string_view CancelCaption() const;
  // "Initialize ..." until the first tick, then the seconds remaining.
  const std::string& Line() const { return line_; }

  // One second has passed. true when the count has reached its end: the
  // countdown ran out and the list is to be run.
  bool Tick();
  void Cancel() { cancelled_ = true; }
  // The countdown result: true when the user cancelled.
  bool Cancelled() const { return cancelled_; }

 private:
  int length_;
  Language language_;
  int elapsed_ = 0;
  bool cancelled_ = false;
  std::string line_;
};

}  // namespace kavelto
