#pragma once
// Keeps the minimize and maximize buttons off the title bar of a window of
// fixed size: the countdown, the dialogs and the message boxes.

class QWidget;

namespace kavelto {

// Qt's Motif hints already ask for neither button, and a fixed size rules out
// maximizing; xfwm4 and Mutter draw neither then. Openbox ignores the Motif
// buttons: it gives every window an iconify button, with a greyed maximize
// button beside it, except the windows typed as menus or toolbars. Under
// openbox a window owned by a shown window is typed a menu first and a dialog
// after it, each time it is about to be shown. Other window managers keep the
// dialog type, since some of them refuse the keyboard to a menu, and so does a
// window without a shown owner, which taskbars would leave out as a menu.
void LeaveOutMinimizeAndMaximize(QWidget& window);

}  // namespace kavelto
