#pragma once
// MoreHelp: the window that shows the text of one help topic in its one label.
// Modeless, fixed size, with a system menu and neither minimize nor maximize box.

#include <QWidget>
#include <string_view>

#include "app/common/language.h"

class QLabel;

namespace kavelto {

class MoreHelp : public QWidget {
  Q_OBJECT

 public:
  explicit MoreHelp(QWidget* owner = nullptr);

  // Replaces the text shown, in the language given; lines are joined with
  // carriage returns. The title follows the text's language.
  void ShowText(std::string_view topicText, Language language);

  QLabel* LblHelp;
};

}  // namespace kavelto
