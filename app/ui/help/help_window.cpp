/*
 * Builds the help panel from a table in which a row ties a button field to its object name, its
 * topic and its caption. The constructor walks the table once, creates the buttons in a two-column
 * grid and connects them. The window holds no help text and opens nothing itself: a click just
 * calls one of the two functions the constructor was given.
 */
#include "app/ui/help/help_window.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStyle>

#include "app/ui/widgets/qt_text.h"

namespace kavelto {

struct Help::TopicButton {
  // A pointer to member, because the table is static and shared while the buttons belong to one
  // window; the constructor applies it to the window being built.
  QPushButton* Help::*member;
  const char* name;
  HelpTopic topic;
  Text caption;
};

const Help::TopicButton Help::kTopicButtons[kHelpTopicCount] = {
    {&Help::BtnHlpConcepts, "BtnHlpConcepts", HelpTopic::Concepts, {"&Concepts", "&Concepts"}},
    {&Help::BtnHelpAdd, "BtnHelpAdd", HelpTopic::Add, {"&Add", "&Ajouter"}},
    {&Help::BtnHelpRemove, "BtnHelpRemove", HelpTopic::Remove, {"&Remove", "&Supprimer"}},
    {&Help::BtnHelpEdit, "BtnHelpEdit", HelpTopic::Edit, {"&Edit", "&Modifier"}},
    {&Help::BtnHelpMove, "BtnHelpMove", HelpTopic::Move, {"&Move", "&Déplacer"}},
    {&Help::BtnHelpClear, "BtnHelpClear", HelpTopic::Clear, {"C&lear", "M&ise à 0"}},
    {&Help::BtnHelpExit, "BtnHelpExit", HelpTopic::Exit, {"E&xit", "&Quitter"}},
    {&Help::BtnHelpGo, "BtnHelpGo", HelpTopic::Go, {"&Go !", "&Go !"}},
    {&Help::BtnHelpSave, "BtnHelpSave", HelpTopic::Save, {"&Save", "&Enregistrer"}},
    {&Help::BtnHelpOptions, "BtnHelpOptions", HelpTopic::Options, {"&Options", "&Options"}},
};

namespace {

constexpr Text kTitle{"Help", "Aide"};

QPushButton* PictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setIcon(parent->style()->standardIcon(picture));
  button->setIconSize(QSize(32, 32));
  return button;
}

}  // namespace

// CustomizeWindowHint drops the default title-bar parts, so just those listed appear; maximize is
// left out by not being named.
Help::Help(Language language, std::function<void(HelpTopic)> showTopic, std::function<void()> closeHelp,
           QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName("Help");
  setWindowTitle(ToQString(kTitle.In(language)));
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border

  int index = 0;
  for (const TopicButton& entry : kTopicButtons) {
    auto* button = new QPushButton(ToQString(entry.caption.In(language)), this);
    button->setObjectName(entry.name);
    button->setMinimumWidth(120);
    this->*entry.member = button;
    // Index 5, the Clear button, goes to row 5 / 2 = 2, column 5 % 2 = 1.
    grid->addWidget(button, index / 2, index % 2);
    connect(button, &QPushButton::clicked, this, [showTopic, topic = entry.topic] { showTopic(topic); });
    ++index;
  }

  Command3D1 = PictureButton(this, "Command3D1", QStyle::SP_MessageBoxQuestion);
  Command3D1->setFocusPolicy(Qt::NoFocus);
  BtnHelpIcon = PictureButton(this, "BtnHelpIcon", QStyle::SP_DialogCloseButton);
  // After ten topics index is 10, so both picture buttons fill row 5. With an odd number of topics
  // they would share a row with the last topic button and overlap it.
  grid->addWidget(Command3D1, index / 2, 0);
  grid->addWidget(BtnHelpIcon, index / 2, 1);
  connect(BtnHelpIcon, &QPushButton::clicked, this, [closeHelp] { closeHelp(); });
}

}  // namespace kavelto
