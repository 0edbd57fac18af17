/*
 * Shows one topic text in a word-wrapped label. The width stays at 480 while the height starts at
 * 400 and grows for a longer text; it is not reduced again for a shorter one.
 */
#include "app/ui/help/more_help.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

constexpr Text kTitle{"More Help", "Aide détaillée"};
constexpr int kWidth = 480;
constexpr int kLeastHeight = 400;

}  // namespace

MoreHelp::MoreHelp(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName("MoreHelp");
  LblHelp = new QLabel(this);
  LblHelp->setObjectName("LblHelp");
  // Stops the label from guessing at rich text, where line breaks would be lost.
  LblHelp->setTextFormat(Qt::PlainText);
  LblHelp->setWordWrap(true);
  LblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LblHelp);
  setFixedSize(kWidth, kLeastHeight);
}

void MoreHelp::ShowText(std::string_view topicText, Language language) {
  setWindowTitle(ToQString(kTitle.In(language)));
  LblHelp->setText(ToQString(topicText).replace(QChar('\r'), QChar('\n')));
  // The border is fixed; the window only grows when a text would not fit.
  const QMargins margins = layout()->contentsMargins();
  // The wrapped height depends on the width left between the margins: with margins of 10, the
  // label is measured at 460, and a label height of 500 needs a window of 520.
  const int needed =
      LblHelp->heightForWidth(kWidth - margins.left() - margins.right()) + margins.top() + margins.bottom();
  if (needed > height()) setFixedSize(kWidth, needed);
}

}  // namespace kavelto
