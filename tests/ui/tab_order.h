#pragma once
// Following the tab order of a window.

#include <QWidget>

namespace kavelto::testing {

// The control that Tab moves to from widget.
inline QWidget* NextTabStop(QWidget* widget) {
  do widget = widget->nextInFocusChain();
  while (!(widget->focusPolicy() & Qt::TabFocus));
  return widget;
}

}  // namespace kavelto::testing
