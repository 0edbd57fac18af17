#pragma once
// The icon of a program or document file as the program shows it: the first
// icon of a Windows program or icon file, else, for a host program, the icon its
// desktop entry or the icon theme gives it.

#include <QPixmap>
#include <string>
#include <string_view>
#include <unordered_map>

class QLabel;

namespace kavelto {

// A null pixmap when the file has no icon.
QPixmap ProgramIcon(std::string_view fileName);

// Clears the picture box, then draws the file's icon at 0, 0 when it has one.
void ShowProgramIcon(QLabel& pictureBox, std::string_view fileName);

// The icons of the programs shown so far, each looked up once, for a caller that
// shows the same few programs again and again (a run of the list selects every
// entry in turn). It does not see a file change while it lives.
class ProgramIconCache {
 public:
  void Show(QLabel& pictureBox, std::string_view fileName);

 private:
  std::unordered_map<std::string, QPixmap> icons_;
};

}  // namespace kavelto
