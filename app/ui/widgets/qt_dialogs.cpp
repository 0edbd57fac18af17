#include "app/ui/widgets/qt_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "app/common/chosen_file.h"
#include "app/ui/widgets/qt_text.h"
#include "app/ui/widgets/title_bar_buttons.h"
#include "platform/dos/dos_paths.h"

namespace kavelto {
namespace {

// The buttons of a style, in the order Windows numbers them for the default button.
std::vector<QMessageBox::StandardButton> ButtonsOf(int style) {
  switch (style & MB_TYPEMASK) {
    case MB_YESNOCANCEL:
      return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MB_YESNO:
      return {QMessageBox::Yes, QMessageBox::No};
    case MB_RETRYCANCEL:
      return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
      return {QMessageBox::Ok};
  }
}

QMessageBox::Icon IconOf(int style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Messages join their lines with CR, LF or CR LF; Qt breaks lines at LF only.
QString WithLineFeeds(std::string_view text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return lines;
}

QString HostFolderOf(std::string_view dosFolder) {
  const auto host = platform::DosPathToHost(dosFolder.empty() ? platform::CurDir() : dosFolder);
  return host ? ToQString(*host) : QString();
}

// Window managers draw the title in a font of their own, often bolder and larger
// than the program's, beside an icon and up to three buttons, with padding: the
// box leaves room for a title font a third larger and six title-bar squares.
constexpr double kWindowManagerTitleScale = 4.0 / 3.0;
constexpr int kTitleBarItems = 6;
constexpr int kSmallestTitleBar = 24;

// Windows widens a message box until its caption fits, while Qt sizes it by its
// text alone: a short message such as "Error" would get a title bar too narrow
// for its title. A spacer as wide as the title and the title bar's buttons keeps
// the box at least that wide, but no wider than the screen. It goes in last,
// since setting the icon rebuilds the layout.
void KeepTitleVisible(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont titleFont = box.font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * kWindowManagerTitleScale);
  const int titleBar =
      std::max(box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box), kSmallestTitleBar);
  int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarItems * titleBar;
  if (const QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width());
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

QStringList QtNameFilters(std::string_view windowsFilter) {
  const QStringList parts = ToQString(windowsFilter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    const QString patterns = QLatin1Char('(') +
                             parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(' ') +
                             QLatin1Char(')');
    if (description.isEmpty() && patterns == QLatin1String("()")) continue;
    filters << (description.endsWith(patterns) ? description : description + ' ' + patterns);
  }
  return filters;
}

std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, int style, std::string_view title,
                                            QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setWindowTitle(ToQString(title));
  box->setTextFormat(Qt::PlainText);
  box->setText(WithLineFeeds(text));
  box->setIcon(IconOf(style));
  const auto buttons = ButtonsOf(style);
  for (const auto button : buttons) box->addButton(button);
  const std::size_t defaultIndex = (style & MB_DEFMASK) / MB_DEFBUTTON2;
  box->setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
  KeepTitleVisible(*box);
  LeaveOutMinimizeAndMaximize(*box);
  return box;
}

Answer AnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

std::unique_ptr<QFileDialog> MakeFileDialog(const FileDialogRequest& request, FileDialogKind kind,
                                            QWidget* parent) {
  auto dialog =
      std::make_unique<QFileDialog>(parent, ToQString(request.title), HostFolderOf(request.initialDir));
  // Open takes any name: the program itself tells the user when a file is missing,
  // and Save as asks itself before it replaces one.
  dialog->setFileMode(QFileDialog::AnyFile);
  if (kind == FileDialogKind::Open) {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
  }
  const QStringList filters = QtNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
  }
  // No default suffix: the name comes back as typed, so that the program's own
  // rules see it (Open adds ".stp" to a name without a dot, Save as refuses a
  // name without ".stp").
  return dialog;
}

Answer QtDialogs::MessageBox(std::string_view text, int style, std::string_view title) {
  const auto box = MakeMessageBox(text, style, title, parent_);
  return AnswerOf(static_cast<QMessageBox::StandardButton>(box->exec()));
}

void QtDialogs::Beep() { QApplication::beep(); }

std::optional<std::string> QtDialogs::OpenFileName(const FileDialogRequest& request) {
  return AskFileName(request, FileDialogKind::Open);
}

std::optional<std::string> QtDialogs::SaveFileName(const FileDialogRequest& request) {
  return AskFileName(request, FileDialogKind::Save);
}

std::optional<std::string> QtDialogs::AskFileName(const FileDialogRequest& request, FileDialogKind kind) {
  const auto dialog = MakeFileDialog(request, kind, parent_);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  return DosPathOfChosenFile(ToStdString(dialog->selectedFiles().first()), *this);
}

}  // namespace kavelto
