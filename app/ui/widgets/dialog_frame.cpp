/*
 * Gives dialogs a fixed frame and size, and centres windows on their screen. Both frame functions
 * set the flags before the size; the one without a menu also makes the dialog modal and centres
 * it. CentreOnScreen moves the window at once and, while Qt reports no frame, leaves an event
 * filter behind that centres it once more.
 */
#include "app/ui/widgets/dialog_frame.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>

#include "app/ui/widgets/title_bar_buttons.h"
#include "app/ui/widgets/twips.h"

namespace kavelto {

void SetFixedDialogFrame(QDialog& dialog, int widthTwips, int heightTwips) {
  // Changing the flags hides a window that is already showing, so this belongs before the dialog
  // is shown.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  dialog.setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  LeaveOutMinimizeAndMaximize(dialog);
}

void SetFixedDialogFrameWithoutMenu(QDialog& dialog, int widthTwips, int heightTwips) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  dialog.setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  LeaveOutMinimizeAndMaximize(dialog);
  dialog.setModal(true);
  CentreOnScreen(dialog);
}

namespace {

bool HasFrame(const QWidget& window) { return window.frameGeometry().size() != window.geometry().size(); }

void CentreFrame(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window.frameGeometry().size();
  // On a 1920 by 1080 screen starting at x = 1920, a 400 by 300 frame goes to 1920 + 760 = 2680,
  // 390.
  window.move(area.left() + (area.width() - size.width()) / 2,
              area.top() + (area.height() - size.height()) / 2);
}

// Until the window manager has framed a window, Qt knows its client area only,
// and centring that leaves the window half a title bar low. This centres the
// window once more, as soon as its frame is known.
class CentreWhenFramed : public QObject {
 public:
  explicit CentreWhenFramed(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && HasFrame(window_)) {
      // Removed first, so that the move made by CentreFrame does not come back here.
      window_.removeEventFilter(this);
      // Queued, so the window moves after the current event is handled; the call is dropped if the
      // window is destroyed first.
      QMetaObject::invokeMethod(
          &window_, [window = &window_] { CentreFrame(*window); }, Qt::QueuedConnection);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void CentreOnScreen(QWidget& window) {
  CentreFrame(window);
  if (!HasFrame(window)) new CentreWhenFramed(window);
}

}  // namespace kavelto
