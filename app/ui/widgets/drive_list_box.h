#pragma once
// A drive list box: one item per drive of the program's DOS drives, shown as
// "c: [/host/folder]". Choosing another drive than the one shown is reported by
// driveChosen, a change event: choosing the shown drive again, and setting the
// drive from the program, are not.

#include <QComboBox>
#include <string>
#include <string_view>

namespace kavelto {

class DriveListBox : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveListBox(QWidget* parent = nullptr);

  // The selected drive as its letter and a colon, for example "c:".
  std::string Drive() const;
  // Selects the drive that the text starts with ("D:" or "d:\data").
  void SetDrive(std::string_view text);

 signals:
  void driveChosen();

 private:
  int shownIndex_ = -1;  // the drive last chosen or set, against which a choice is a change
};

}  // namespace kavelto
