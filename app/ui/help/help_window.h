#pragma once
// Help: the panel of help-topic buttons. Modeless, fixed size, no maximize box.
// Its captions are set when it is loaded, in the language of that moment; a
// window that is only hidden keeps them.

#include <QWidget>
#include <functional>

#include "app/common/language.h"
#include "app/ui/help/help_topics.h"

class QPushButton;

namespace kavelto {

class Help : public QWidget {
  Q_OBJECT

 public:
  // showTopic runs for a topic button, closeHelp for BtnHelpIcon.
  Help(Language language, std::function<void(HelpTopic)> showTopic, std::function<void()> closeHelp,
       QWidget* owner = nullptr);

  QPushButton* BtnHlpConcepts;
  QPushButton* BtnHelpAdd;
  QPushButton* BtnHelpRemove;
  QPushButton* BtnHelpEdit;
  QPushButton* BtnHelpMove;
  QPushButton* BtnHelpClear;
  QPushButton* BtnHelpExit;
  QPushButton* BtnHelpGo;
  QPushButton* BtnHelpSave;
  QPushButton* BtnHelpOptions;
  QPushButton* BtnHelpIcon;
  QPushButton* Command3D1;  // decoration only

 private:
  struct TopicButton;
  static const TopicButton kTopicButtons[kHelpTopicCount];
};

}  // namespace kavelto
