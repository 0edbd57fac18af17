#pragma once
// F1 in any window of the program opens the help window. The host has no help
// viewer for the program's Windows help file, so the built-in help stands in.

#include <QObject>
#include <functional>

namespace kavelto {

class HelpKey : public QObject {
  Q_OBJECT

 public:
  // Watches every window of the application while this object lives.
  explicit HelpKey(std::function<void()> openHelp);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> openHelp_;
};

}  // namespace kavelto
