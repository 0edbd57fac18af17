/*
 * Fills the list with the drives that have a root, keeping "c:" as each item's data, and compares
 * each choice with shownIndex_ to report only changes.
 */
#include "app/ui/widgets/drive_list_box.h"

#include "app/ui/widgets/qt_text.h"
#include "platform/dos/dos_paths.h"

namespace kavelto {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
  for (const char letter : platform::DriveLetters()) {
    const auto root = platform::DriveRoot(letter);
    if (!root) continue;
    const QString drive = QString(QChar::fromLatin1(letter)).toLower() + ':';
    addItem(drive + " [" + ToQString(*root) + ']', drive);
  }
  // Adding the first item made it current; without drives this stays -1.
  shownIndex_ = currentIndex();
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index == shownIndex_) return;
    shownIndex_ = index;
    emit driveChosen();
  });
}

std::string DriveListBox::Drive() const { return ToStdString(currentData().toString()); }

void DriveListBox::SetDrive(std::string_view text) {
  // "D:\data" is cut to "d:" and matched with the item data; an unknown drive changes nothing.
  const int index = findData(ToQString(text.substr(0, 2)).toLower());
  if (index < 0) return;
  setCurrentIndex(index);
  shownIndex_ = index;
}

}  // namespace kavelto
