#pragma once
// A directory list box: the folders from the drive's root down to the current
// path, then the folders inside it. Opening one (double click or Enter) makes
// it the path.

#include <QListWidget>
#include <string>
#include <string_view>

namespace kavelto {

class DirectoryListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit DirectoryListBox(QWidget* parent = nullptr);

  // The full DOS path shown, as the host spells it.
  const std::string& Path() const { return path_; }
  // Moves to a DOS path (relative to the current directory when not full) and
  // reports pathChanged; false, changing nothing, when it is not a directory.
  bool SetPath(std::string_view dosPath);

 signals:
  void pathChanged();

 private:
  void Fill();

  std::string path_;
};

}  // namespace kavelto
