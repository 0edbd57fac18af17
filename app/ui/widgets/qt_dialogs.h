#pragma once
// The Dialogs port on Qt: Windows message-box styles become QMessageBox buttons,
// icons and default buttons; "desc|pattern|" filter lists become Qt name filters;
// the file dialogs speak DOS paths to the program and host paths to Qt.

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <memory>

#include "app/common/dialogs.h"

class QWidget;

namespace kavelto {

// "Startup files (*.stp)|*.stp|" gives "Startup files (*.stp)"; a pattern list
// "*.exe;*.com" becomes "(*.exe *.com)" after the description.
QStringList QtNameFilters(std::string_view windowsFilter);

// The message box a style asks for, not yet shown. Carriage returns start new
// lines; the text is shown as plain text.
std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, int style, std::string_view title,
                                            QWidget* parent);

// The answer of a box from MakeMessageBox closed with the given button.
Answer AnswerOf(QMessageBox::StandardButton button);

enum class FileDialogKind { Open, Save };
std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, FileDialogKind kind,
                                            QWidget* parent);

class QtDialogs : public Dialogs {
 public:
  // parent: the window the boxes are modal to (may be null, then application-modal).
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer MessageBox(std::string_view text, int style, std::string_view title) override;
  void Beep() override;
  std::optional<std::string> OpenFileName(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileName(const FileDialogRequest& request) override;

 private:
  std::optional<std::string> AskFileName(const FileDialogRequest& request, FileDialogKind kind);

  QWidget* parent_;
};

}  // namespace kavelto
