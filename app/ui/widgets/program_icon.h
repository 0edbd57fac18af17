#pragma once
// The icon of a program or document file as the program shows it: the first
// icon of a Windows program or icon file, else, for a host program, the icon its
// desktop entry or the icon theme gives it.

#include <QPixmap>
#include <string_view>

class QLabel;

namespace kavelto {

// A null pixmap when the file has no icon.
QPixmap ProgramIcon(std::string_view fileName);

// Clears the picture box, then draws the file's icon at 0, 0 when it has one.
void ShowProgramIcon(QLabel& pictureBox, std::string_view fileName);

}  // namespace kavelto
