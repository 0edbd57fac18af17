/*
 * Shows paragraphs in a read-only text edit that fills the window. Open reads the whole file, lets
 * ReadDocument choose the format and passes the result to Show, which replaces the page's content
 * block by block. A failed open takes the same path, with the error as its only paragraph.
 */
#include "app/ui/write_viewer/write_viewer.h"

#include <QFileInfo>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kavelto::write_viewer {
namespace {

constexpr double kTwipsPerPoint = 20.0;

QTextBlockFormat BlockFormatOf(const DocumentParagraph& paragraph) {
  QTextBlockFormat format;
  format.setAlignment(paragraph.centred ? Qt::AlignHCenter : Qt::AlignLeft);
  // 720 twips become a margin of 36.
  format.setLeftMargin(paragraph.leftIndentTwips / kTwipsPerPoint);
  format.setTextIndent(paragraph.firstLineIndentTwips / kTwipsPerPoint);
  format.setBottomMargin(4);
  return format;
}

QTextCharFormat CharFormatOf(const DocumentParagraph& paragraph) {
  QTextCharFormat format;
  format.setFontWeight(paragraph.bold ? QFont::Bold : QFont::Normal);
  // 21 half points give 10.5 points; a size of zero sets none and leaves the document's default
  // font size.
  if (paragraph.halfPoints > 0) format.setFontPointSize(paragraph.halfPoints / 2.0);
  return format;
}

}  // namespace

WriteViewer::WriteViewer(QWidget* parent) : QMainWindow(parent) {
  setObjectName("WriteViewer");
  Page = new QTextEdit(this);
  Page->setObjectName("Page");
  Page->setReadOnly(true);
  setCentralWidget(Page);
  setWindowTitle("Write");
  resize(720, 540);
}

void WriteViewer::Open(const std::string& hostPath) {
  setWindowTitle(QFileInfo(QString::fromStdString(hostPath)).fileName() + " - Write");
  std::ifstream file(hostPath, std::ios::binary);
  if (!file) {
    Show({{"Cannot open " + hostPath + ": " + std::strerror(errno)}});
    return;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  Show(ReadDocument(bytes));
}

void WriteViewer::Show(const std::vector<DocumentParagraph>& paragraphs) {
  Page->clear();
  QTextCursor cursor(Page->document());
  bool first = true;
  for (const DocumentParagraph& paragraph : paragraphs) {
    // A cleared document still holds one empty block. The first paragraph must reuse it, or a
    // blank line would stand at the top.
    if (first)
      cursor.setBlockFormat(BlockFormatOf(paragraph));
    else
      cursor.insertBlock(BlockFormatOf(paragraph));
    first = false;
    cursor.insertText(QString::fromStdString(paragraph.text), CharFormatOf(paragraph));
  }
  // Inserting text can carry the view's own cursor along, so it is put back for the document to
  // open at its top.
  Page->moveCursor(QTextCursor::Start);
}

}  // namespace kavelto::write_viewer
