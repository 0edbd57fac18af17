#pragma once
// MoreHelp: the window that shows the text of one help topic in its one label.
// Modeless, fixed size, with a system menu and neither minimize nor maximize box.

#include <QWidget>
#include <string_view>

class QLabel;

namespace kavelto {

class MoreHelp : public QWidget {
  Q_OBJECT

 public:
  explicit MoreHelp(QWidget* owner = nullptr);

  // Replaces the text shown; lines are joined with carriage returns.
  void ShowText(std::string_view topicText);

  QLabel* LblHelp;
};

}  // namespace kavelto
