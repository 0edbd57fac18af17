#pragma once
// The Write stand-in's window: a document shown read-only, as Write shows a
// file it may not change. The title names the file, as Write's does.

#include <QMainWindow>
#include <string>
#include <vector>

#include "app/ui/write_viewer/write_document.h"

class QTextEdit;

namespace kavelto::write_viewer {

class WriteViewer : public QMainWindow {
 public:
  explicit WriteViewer(QWidget* parent = nullptr);

  // Shows the document in the file (a host path); a file that cannot be read,
  // is not a regular file (a FIFO, a device) or is too large is said so in the
  // window.
  void Open(const std::string& hostPath);
  void Show(const std::vector<DocumentParagraph>& paragraphs);

  QTextEdit* Page = nullptr;
};

}  // namespace kavelto::write_viewer
