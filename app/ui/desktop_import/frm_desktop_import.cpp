#include "app/ui/desktop_import/frm_desktop_import.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/desktop_import/desktop_import_texts.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

// Returns the pointer it was given, with its own type, so that a control can be created, named and
// stored in one expression.
template <typename Control>
Control* Named(Control* control, const QString& name) {
  control->setObjectName(name);
  return control;
}

Text ReasonText(ImportRefusal why) {
  using namespace desktop_import_texts;
  switch (why) {
    case ImportRefusal::NoProgram:
      return kNoProgram;
    case ImportRefusal::MissingFolder:
      return kMissingFolder;
    case ImportRefusal::ControlCharacter:
      return kControlCharacter;
    case ImportRefusal::NoTerminal:
      return kNoTerminal;
  }
  return kNoProgram;
}

std::string SkippedText(const DesktopStartup& startup, Language language) {
  using namespace desktop_import_texts;
  const auto count = static_cast<std::size_t>(startup.skippedFiles) + startup.skipped.size();
  std::string text = std::string(kSkipped.In(language)) + std::to_string(count);
  for (const SkippedEntry& entry : startup.skipped)
    text += "\n" + entry.name + std::string(kReasonSeparator.In(language)) +
            std::string(ReasonText(entry.why).In(language));
  return text;
}

// Empty when the list keeps every entry's delay.
std::string DelaysText(const DesktopStartup& startup, Language language) {
  using namespace desktop_import_texts;
  std::string lines;
  for (const ImportableEntry& imported : startup.entries) {
    if (imported.source.delay.empty() || KeptDelay(imported.source.delay)) continue;
    lines += "\n" + imported.entry.ProgramDescription + std::string(kReasonSeparator.In(language)) +
             imported.source.delay + std::string(kSeconds.In(language));
  }
  return lines.empty() ? lines : std::string(kDelaysNotKept.In(language)) + lines;
}

}  // namespace

FrmDesktopImport::FrmDesktopImport(Language language, DesktopStartup startup, QWidget* parent)
    : QDialog(parent), startup_(std::move(startup)) {
  using namespace desktop_import_texts;
  setObjectName("FrmDesktopImport");
  setWindowTitle(ToQString(kTitle.In(language)));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  LblIntro = Named(new QLabel(ToQString(kIntro.In(language)), this), "LblIntro");
  LblIntro->setWordWrap(true);
  layout->addWidget(LblIntro);

  // The boxes scroll when the desktop starts more programs than fit.
  EntryArea = Named(new QScrollArea(this), "EntryArea");
  auto* boxes = new QWidget(EntryArea);
  auto* boxLayout = new QVBoxLayout(boxes);
  for (std::size_t i = 0; i < startup_.entries.size(); ++i) {
    const ImportableEntry& imported = startup_.entries[i];
    auto* box = Named(new QCheckBox(ToQString(imported.entry.ProgramDescription), boxes),
                      QString("ChkEntry%1").arg(i));
    // What the list already starts is not offered twice unless asked for, nor
    // what the desktop may not start.
    box->setChecked(imported.Preticked());
    box->setToolTip(ToQString(imported.entry.ProgramPath));
    boxLayout->addWidget(box);
    ChkEntries.push_back(box);
  }
  boxLayout->addStretch();
  EntryArea->setWidget(boxes);
  EntryArea->setWidgetResizable(true);
  EntryArea->setMinimumSize(420, std::min(320, boxes->sizeHint().height() + 4));
  layout->addWidget(EntryArea);

  LblSkipped = Named(new QLabel(ToQString(SkippedText(startup_, language)), this), "LblSkipped");
  LblSkipped->setVisible(startup_.skippedFiles > 0 || !startup_.skipped.empty());
  layout->addWidget(LblSkipped);
  const std::string delays = DelaysText(startup_, language);
  LblDelays = Named(new QLabel(ToQString(delays), this), "LblDelays");
  LblDelays->setVisible(!delays.empty());
  layout->addWidget(LblDelays);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  CmdOk = Named(new QPushButton(ToQString(desktop_import_texts::CmdOk.In(language)), this), "CmdOk");
  CmdCancel =
      Named(new QPushButton(ToQString(desktop_import_texts::CmdCancel.In(language)), this), "CmdCancel");
  CmdOk->setDefault(true);
  buttons->addWidget(CmdOk);
  buttons->addWidget(CmdCancel);
  layout->addLayout(buttons);
  connect(CmdOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<ImportableEntry> FrmDesktopImport::Chosen() const {
  std::vector<ImportableEntry> chosen;
  for (std::size_t i = 0; i < ChkEntries.size(); ++i) {
    if (ChkEntries[i]->isChecked()) chosen.push_back(startup_.entries[i]);
  }
  return chosen;
}

// Centring waits for the show event because the layout has given the window its size by then; in
// the constructor width() and height() would not be final.
void FrmDesktopImport::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(*this);
}

}  // namespace kavelto
