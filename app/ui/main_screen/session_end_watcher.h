#pragma once
// Closes the main window without a question when the desktop session ends.
// The session manager's Die reaches the program as the application's Quit event
// (Qt then closes the windows); nothing else of the program quits that way, as
// it ends through EndProgram.

#include <QObject>

namespace kavelto {

class MainScreen;

class SessionEndWatcher : public QObject {
 public:
  // Watches the application's events for its own life.
  explicit SessionEndWatcher(MainScreen& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainScreen& window_;
};

}  // namespace kavelto
