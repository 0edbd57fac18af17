/*
 * Builds the About window in Qt and acts as the view that AboutProcedures writes to. The
 * constructor creates the controls, runs the fill, fits the height to the filled text and then
 * starts the ticks, each step needing the one before. From then on ticks and drive choices go to
 * the procedures, which answer through the Show methods. The button, Escape and the title bar all
 * end in CloseWindow.
 */
#include "app/ui/about/about_frm.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/sysinfo/about_texts.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/drive_list_box.h"
#include "app/ui/widgets/qt_text.h"
#include "app/ui/widgets/qt_tick_source.h"
#include "app/ui/widgets/twips.h"
#include "platform/dos/dos_paths.h"

namespace kavelto {
namespace {

namespace texts = about_texts;

// A twip is 1/1440 inch, so this is 5 inches: 480 pixels at 96 dots per inch.
constexpr int kClientWidthTwips = 7200;

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// Plain text is set because a QLabel otherwise guesses the format and could take a text with tags
// as rich text.
QLabel* NamedLabel(QWidget* parent, const char* name, std::string_view text = {}) {
  auto* label = Named(new QLabel(ToQString(text), parent), name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The range matches the percentages the view receives. QProgressBar ignores a value outside its
// range, so the bar would then keep its former reading.
QProgressBar* MeterBar(QWidget* parent, const char* name, const char* colour) {
  auto* bar = Named(new QProgressBar(parent), name);
  bar->setRange(0, 100);
  bar->setTextVisible(false);  // no text colour reads on both of the bar colours
  bar->setStyleSheet(QString("QProgressBar { border: 1px solid gray; }"
                             "QProgressBar::chunk { background-color: %1; }")
                         .arg(colour));
  return bar;
}

}  // namespace

// A tick source passed in is not owned and must outlive the window, since the destructor still
// calls Stop on it. The fill writes through the control pointers, so CreateControls has to come
// first.
AboutFrm::AboutFrm(Language language, std::string programDirectory, Dialogs& dialogs,
                   SystemFiguresSource& figures, DriveSpace& driveSpace, TickSource* ticks, QWidget* parent)
    : QDialog(parent),
      procedures_(*this, figures, driveSpace, dialogs, language, std::move(programDirectory)),
      ticks_(ticks) {
  setObjectName("AboutFrm");
  setWindowTitle(ToQString(texts::Title.In(language)));
  setModal(true);
  // The window's own timer is its child: Qt deletes it after the destructor's body has run, so the
  // Stop there still finds it.
  if (!ticks_) {
    auto* timer = new QtTickSource(this);
    timer->setObjectName("Timer1");
    ticks_ = timer;
  }
  CreateControls(language);
  procedures_.Fill();
  FitProcessorLine();
  // The callback holds a bare this, so the ticks must be stopped before the window is gone. They
  // start last, when all the controls a refresh writes to exist.
  ticks_->Start([this] { procedures_.Refresh(); });
}

AboutFrm::~AboutFrm() { ticks_->Stop(); }

// Creates the controls, connects them, lays them out and fixes the window's size. The texts that
// come from AboutProcedures are still empty here.
void AboutFrm::CreateControls(Language language) {
  Picture1 = Named(new QLabel(this), "Picture1");
  Picture1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  Picture2 = Named(new QLabel(this), "Picture2");
  Picture2->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
  AboutText1 = NamedLabel(this, "AboutText1");
  QFont productFont = AboutText1->font();
  productFont.setBold(true);
  AboutText1->setFont(productFont);
  VersionIndex = NamedLabel(this, "VersionIndex");
  Line1 = Named(new QFrame(this), "Line1");
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Sunken);

  Frame3D2 = Named(new QGroupBox(ToQString(texts::Frame3D2.In(language)), this), "Frame3D2");
  DosVersion = NamedLabel(Frame3D2, "DosVersion");
  WinVersion = NamedLabel(Frame3D2, "WinVersion");
  WinMode = NamedLabel(Frame3D2, "WinMode");
  // The processor line can carry several mode texts, so it wraps, and two lines of height are
  // reserved before its text is known.
  WinMode->setWordWrap(true);
  WinMode->setMinimumHeight(2 * WinMode->fontMetrics().lineSpacing());
  WinMode->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SysInfoTxt = NamedLabel(Frame3D2, "SysInfoTxt");
  Label4 = NamedLabel(Frame3D2, "Label4", texts::Label4);
  MeterBar1 = MeterBar(Frame3D2, "MeterBar1", "rgb(255, 128, 128)");
  Label5 = NamedLabel(Frame3D2, "Label5", texts::Label5);
  MeterBar2 = MeterBar(Frame3D2, "MeterBar2", "rgb(0, 0, 128)");

  Frame3D1 = Named(new QGroupBox(ToQString(texts::Frame3D1.In(language)), this), "Frame3D1");
  Drive1 = Named(new DriveListBox(Frame3D1), "Drive1");
  // Set before driveChosen is connected below, so choosing the initial drive cannot run
  // DriveChanged.
  ShowDrive(platform::CurrentDrive());
  InfoSpace = NamedLabel(Frame3D1, "InfoSpace");
  Command1 = Named(new QPushButton(this), "Command1");
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &AboutFrm::CloseWindow);
  connect(Drive1, &DriveListBox::driveChosen, this, [this] { procedures_.DriveChanged(Drive1->Drive()); });

  // The pictures span both heading rows, and the text column between them takes the spare width.
  auto* heading = new QGridLayout;
  heading->addWidget(Picture1, 0, 0, 2, 1);
  heading->addWidget(AboutText1, 0, 1);
  heading->addWidget(VersionIndex, 1, 1);
  heading->addWidget(Picture2, 0, 2, 2, 1);
  heading->setColumnStretch(1, 1);

  auto* system = new QGridLayout(Frame3D2);
  system->addWidget(DosVersion, 0, 0, 1, 2);
  system->addWidget(WinVersion, 1, 0, 1, 2);
  system->addWidget(WinMode, 2, 0, 1, 2);
  system->addWidget(SysInfoTxt, 3, 0, 1, 2);
  system->addWidget(Label4, 4, 0);
  system->addWidget(MeterBar1, 4, 1);
  system->addWidget(Label5, 5, 0);
  system->addWidget(MeterBar2, 5, 1);
  system->setColumnStretch(1, 1);

  auto* drive = new QHBoxLayout(Frame3D1);
  // Stretch factors 1 and 2 share out the width, about a third for the list and the rest for the
  // free-space text.
  drive->addWidget(Drive1, 1);
  drive->addWidget(InfoSpace, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);

  auto* window = new QVBoxLayout(this);
  window->addLayout(heading);
  window->addWidget(Line1);
  window->addWidget(Frame3D2);
  window->addWidget(Frame3D1);
  window->addLayout(buttons);
  // The height comes from the layout's size hint, so this has to follow the layouts. It is
  // measured before the fill; FitProcessorLine corrects it afterwards.
  SetFixedDialogFrame(*this, kClientWidthTwips, PixelsToTwips(sizeHint().height()));
}

// The processor line wraps to as many lines as its flags and the font make,
// more than the two the window is laid out for with some fonts: the window
// grows to the height its layout needs at its fixed width. The layout is set up
// first: measured before that, the need falls a few pixels short and the last
// line loses its descenders.
void AboutFrm::FitProcessorLine() {
  layout()->activate();
  const int needed = layout()->totalHeightForWidth(width());
  // The window only grows: a shorter processor line leaves the height as it was laid out.
  if (needed <= height()) return;
  setFixedHeight(needed);
  // The fill centred the window at its former height, so the taller one is centred again.
  kavelto::CentreOnScreen(*this);
}

// The qualified name reaches the free function; unqualified, it would find this member instead.
void AboutFrm::CentreOnScreen() { kavelto::CentreOnScreen(*this); }

void AboutFrm::ShowProgramText(std::string_view text) { AboutText1->setText(ToQString(text)); }
void AboutFrm::ShowProgramVersion(std::string_view text) { VersionIndex->setText(ToQString(text)); }
void AboutFrm::SetCloseCaption(std::string_view caption) { Command1->setText(ToQString(caption)); }
void AboutFrm::ShowDosVersion(std::string_view text) { DosVersion->setText(ToQString(text)); }
void AboutFrm::ShowWindowsVersion(std::string_view text) { WinVersion->setText(ToQString(text)); }
void AboutFrm::ShowProcessorAndMode(std::string_view text) { WinMode->setText(ToQString(text)); }
void AboutFrm::ShowFreeMemory(std::string_view text) { SysInfoTxt->setText(ToQString(text)); }
void AboutFrm::ShowFreeGdiResources(int percent) { MeterBar1->setValue(percent); }
void AboutFrm::ShowFreeUserResources(int percent) { MeterBar2->setValue(percent); }
void AboutFrm::ShowFreeSpace(std::string_view text) { InfoSpace->setText(ToQString(text)); }

// Turns a letter into the form the list takes: 'c' becomes "c:".
void AboutFrm::ShowDrive(char letter) { Drive1->SetDrive(std::string{letter, ':'}); }

// QDialog calls this for Escape and the title bar, so those paths also stop the ticks and restore
// the drive. Their result is Accepted too, not Rejected.
void AboutFrm::reject() { CloseWindow(); }

// The ticks stop first, so no refresh runs once the drive is being put back. The destructor calls
// Stop again, so a tick source has to accept a second call.
void AboutFrm::CloseWindow() {
  ticks_->Stop();
  procedures_.Close();
  hide();
  done(QDialog::Accepted);
}

}  // namespace kavelto
