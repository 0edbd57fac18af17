#pragma once
// What the program's dialogs share: a fixed border with a system menu and no
// minimize or maximize button, a client area sized in twips, and a place in the
// middle of the screen.

class QDialog;
class QWidget;

namespace kavelto {

void SetFixedDialogFrame(QDialog& dialog, int widthTwips, int heightTwips);

// left = (screen width - width) / 2, top = (screen height - height) / 2.
void CentreOnScreen(QWidget& window);

}  // namespace kavelto
