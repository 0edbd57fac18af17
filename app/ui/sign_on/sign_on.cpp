/*
 * Shows a countdown that accepts the dialog when it runs out and rejects it when the user cancels.
 * countdown_ holds the count and its texts, while ticks_ calls OnTick, which refreshes Label1. The
 * ticks start with the first showEvent, and both endings go through Finish.
 */
#include "app/ui/sign_on/sign_on.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/ui/main_screen/toolbar_pictures.h"
#include "app/ui/widgets/qt_text.h"
#include "app/ui/widgets/qt_tick_source.h"
#include "app/ui/widgets/title_bar_buttons.h"
#include "app/ui/widgets/twips.h"

namespace kavelto {
namespace {

QLabel* CentredLabel(QWidget* parent, const char* name, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(place);
  return label;
}

}  // namespace

SignOn::SignOn(int lengthSeconds, std::string_view languageCode, TickSource* ticks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      countdown_(lengthSeconds, languageCode),
      ticks_(ticks) {
  setObjectName("SignOn");
  setWindowTitle(QStringLiteral("SignOn"));
  setModal(true);
  setFixedSize(TwipsToPixels(7200), TwipsToPixels(1950));
  LeaveOutMinimizeAndMaximize(*this);

  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(TwipsRect(240, 240, 480, 480));
  Picture1->setPixmap(PictureOf(ToolbarPicture::Go));
  Label1 = CentredLabel(this, "Label1", TwipsRect(840, 240, 6240, 300));
  Label1->setText(ToQString(countdown_.Line()));
  Label2 = CentredLabel(this, "Label2", TwipsRect(840, 660, 6240, 300));
  Label2->setText(ToQString(countdown_.Hint()));
  Command1 = new QPushButton(ToQString(countdown_.CancelCaption()), this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(TwipsRect(3000, 1200, 1200, 420));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &SignOn::reject);

  // A tick source passed in is used as it is and must stay valid while the dialog counts;
  // otherwise the dialog creates its own.
  if (!ticks_) {
    auto* timer = new QtTickSource(this);
    timer->setObjectName("Timer1");
    ticks_ = timer;
  }
}

// The count starts when the window opens, centred on its screen.
void SignOn::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing a hidden dialog again sends another showEvent, which must not restart the count.
  if (started_) return;
  started_ = true;
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    // The screen's own offset matters with several screens: at x 1920, 1920 wide, a dialog 480
    // wide goes to 1920 + 1440 / 2 = 2640.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  ticks_->Start([this] { OnTick(); });
}

void SignOn::OnTick() {
  // Ticks first, so that Line() gives the new count.
  const bool ranOut = countdown_.Tick();
  Label1->setText(ToQString(countdown_.Line()));
  if (ranOut) Finish(Accepted);
}

// Escape and a close request arrive here too, not only Command1.
void SignOn::reject() {
  countdown_.Cancel();
  Finish(Rejected);
}

void SignOn::Finish(DialogCode code) {
  // Stopped first, so that no tick reaches a finished dialog.
  ticks_->Stop();
  hide();
  done(code);
}

}  // namespace kavelto
