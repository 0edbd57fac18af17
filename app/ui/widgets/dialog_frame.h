#pragma once
// What the program's dialogs share: a fixed border with a system menu and no
// minimize or maximize button, a client area sized in twips, controls placed in
// twips and named, and a place in the middle of the screen.

#include <QRect>
#include <QWidget>

#include "app/ui/widgets/twips.h"

class QDialog;

namespace kavelto {

// Names a new control and puts it at a rectangle given in twips.
template <typename Control>
Control* PlaceControl(Control* control, const char* name, QRect twips) {
  control->setObjectName(name);
  control->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return control;
}

void SetFixedDialogFrame(QDialog& dialog, int widthTwips, int heightTwips);
// The same frame without a system menu or close button, modal and centred: the
// security windows and the exit dialog.
void SetFixedDialogFrameWithoutMenu(QDialog& dialog, int widthTwips, int heightTwips);

// left = (screen width - width) / 2, top = (screen height - height) / 2, for the
// window with its frame: again once the window manager has framed it.
void CentreOnScreen(QWidget& window);

}  // namespace kavelto
