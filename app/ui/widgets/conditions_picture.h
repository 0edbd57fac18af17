#pragma once
// The picture of an entry's start conditions, a small clock: the entry
// dialogs' button that opens them and the main window's mark of an entry that
// has any.

class QPixmap;

namespace kavelto {

const QPixmap& ConditionsPicture();

}  // namespace kavelto
