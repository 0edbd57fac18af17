/*
 * Gives a dialog its fixed frame and size, and centres a window on the screen it belongs to.
 */
#include "app/ui/dialog_frame.h"

#include <QDialog>
#include <QScreen>

#include "app/ui/twips.h"

namespace kavelto {

void SetFixedDialogFrame(QDialog& dialog, int widthTwips, int heightTwips) {
  // Changing the flags hides a window that is already showing, so call this before the dialog is
  // shown.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  dialog.setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // Adding the screen's own origin keeps the window on that screen when there are several: 1000
  // pixels on a 1920-pixel screen start 460 from its left edge.
  window.move(area.left() + (area.width() - window.width()) / 2,
              area.top() + (area.height() - window.height()) / 2);
}

}  // namespace kavelto
