/*
 * Tests the About window against a made-up machine: the fixture supplies the figures, the drive
 * space answer and the dialogs, and a test changes them before or after it opens the window. Time
 * passes only when a test calls Tick on the hand-driven ticks, so a refresh happens exactly where
 * the test wants it. Choosing a drive changes the process's current drive, which several tests
 * read back through platform::CurrentDrive. Values set before Open show at once; values set later
 * show after a tick or another choice of drive.
 */
#include "app/ui/about/about_frm.h"

#include "app/ui/widgets/drive_list_box.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cctype>
#include <filesystem>
#include <memory>

#include "app/ui/widgets/program_font.h"
#include "platform/dos/dos_paths.h"
#include "platform/system/system_figures.h"
#include "tests/support/about_machine_fixture.h"
#include "tests/support/hand_ticks.h"

namespace {

using kavelto::AboutFrm;
using kavelto::Language;
using Outcome = kavelto::DriveSpaceAnswer::Outcome;

std::string Text(const QLabel* label) { return label->text().toStdString(); }

// The desktop's font for the life of a test. Put back only at the end: setting
// the font again while the window is open would lay it out anew in that font.
class ScopedApplicationFont {
 public:
  // The old font is saved in the initializer, before the body replaces it.
  explicit ScopedApplicationFont(const QFont& font) : previous_(QApplication::font()) {
    QApplication::setFont(font);
  }
  ~ScopedApplicationFont() { QApplication::setFont(previous_); }
  ScopedApplicationFont(const ScopedApplicationFont&) = delete;
  ScopedApplicationFont& operator=(const ScopedApplicationFont&) = delete;

 private:
  QFont previous_;
};

class AboutFrmTest : public kavelto::testing::AboutMachineFixture {
 protected:
  // Numbers with several groups of digits let the tests see the grouping: 3456789 has to appear as
  // "3 456 789". The two meters get different values, so that swapped bars would be noticed.
  void SetUp() override {
    AboutMachineFixture::SetUp();
    figures.freeSpace = 3456789;
    figures.gdi = 80;
    figures.user = 65;
    driveSpace.answer = {Outcome::Known, 123456789, {}};
  }

  // The window works with the fixture's own objects, so a test can change figures or driveSpace
  // after opening and see the effect at the next tick.
  std::unique_ptr<AboutFrm> Open(Language language = Language::USEnglish) {
    return std::make_unique<AboutFrm>(language, "C:\\opt\\kavelto", dialogs, figures, driveSpace, &ticks);
  }

  // The user picks a drive in the list.
  static void ChooseDrive(AboutFrm& about, char letter) {
    // The list's data are lower-case names with a colon, so 'K' is looked up as "k:".
    const char drive[] = {static_cast<char>(std::tolower(letter)), ':', '\0'};
    about.Drive1->setCurrentIndex(about.Drive1->findData(QString(drive)));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    emit about.Drive1->activated(about.Drive1->currentIndex());
  }

  kavelto::testing::HandTicks ticks;
};

TEST_F(AboutFrmTest, LoadShowsTheFiguresAndTheCaptionsOfTheLanguage) {
  const struct {
    Language language;
    const char* title;
    const char* aboutText1;
    const char* command1;
    const char* frame3D2;
    const char* frame3D1;
    const char* sysInfoTxt;
    const char* infoSpace;
  } rows[] = {
      {Language::USEnglish, "About Kavelto", "Kavelto - Trellon utility", "&Close", " System Information ",
       "Drive Information", "Free memory : 3 456 789 bytes", "123 456 789 bytes free"},
      {Language::French, "A propos de Kavelto", "Kavelto - Utilitaire de démarrage", "&Fermer",
       " Informations système ", "Informations sur le lecteur", "Mémoire disponible : 3 456 789 octets",
       "123 456 789 octets libres"},
  };
  // Each window is destroyed at the end of its round, before the next language's is opened. The
  // version, processor, Gdi and User texts are compared with literals and not with the row,
  // because they are the same in both languages.
  for (const auto& row : rows) {
    const auto about = Open(row.language);
    EXPECT_EQ(about->windowTitle().toStdString(), row.title);
    EXPECT_EQ(Text(about->AboutText1), row.aboutText1);
    EXPECT_EQ(Text(about->VersionIndex), "Version 1.0");
    EXPECT_EQ(about->Command1->text().toStdString(), row.command1);
    EXPECT_EQ(about->Frame3D2->title().toStdString(), row.frame3D2);
    EXPECT_EQ(about->Frame3D1->title().toStdString(), row.frame3D1);
    EXPECT_EQ(Text(about->Label4), "Gdi :");
    EXPECT_EQ(Text(about->Label5), "User :");
    EXPECT_EQ(Text(about->DosVersion), "DOS, version  6.20");
    EXPECT_EQ(Text(about->WinVersion), "Windows, version  3.10");
    EXPECT_EQ(Text(about->WinMode),
              "80486 present ,386-enhanced mode ,Memory paging active ,Protected mode operation");
    EXPECT_EQ(Text(about->SysInfoTxt), row.sysInfoTxt);
    EXPECT_EQ(Text(about->InfoSpace), row.infoSpace);
    EXPECT_EQ(about->MeterBar1->value(), 80);
    EXPECT_EQ(about->MeterBar2->value(), 65);
    EXPECT_EQ(about->Drive1->Drive(), "c:");
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AboutFrmTest, TheWindowIsFixedCentredAndClosesWithEnterOrEscape) {
  const auto about = Open();
  // Equal smallest and largest sizes are what keeps the user from resizing the window.
  EXPECT_EQ(about->minimumSize(), about->maximumSize());
  EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  const QRect screen = about->screen()->geometry();
  EXPECT_EQ(about->x(), (screen.width() - about->width()) / 2);
  EXPECT_EQ(about->y(), (screen.height() - about->height()) / 2);
  // The default button is the one Enter presses in a dialog, which the Return round below relies
  // on.
  EXPECT_TRUE(about->Command1->isDefault());

  // A closed dialog cannot take the second key, so each key gets a new one.
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    const auto dialog = Open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ChooseDrive(*dialog, 'K');
    // Without a drive other than C current at this point, the check for C after closing would
    // prove nothing.
    ASSERT_EQ(platform::CurrentDrive(), 'K');
    QTest::keyClick(dialog.get(), static_cast<Qt::Key>(key));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(platform::CurrentDrive(), 'C') << "the program's drive again";
    EXPECT_FALSE(ticks.running);
  }
}

// Every line of the processor line shows, however many its flags and the
// desktop's font make.
TEST_F(AboutFrmTest, TheProcessorLineShowsAllItsLines) {
  // The extra flag lengthens the processor text, and the font half as large again makes it wrap
  // further.
  figures.winFlags |= platform::WF_WLO;
  QFont large = QApplication::font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  // Declared before the window, so it is destroyed after it and the old font comes back only when
  // the window is gone.
  const ScopedApplicationFont font(large);
  const auto about = Open();
  about->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
  const QLabel* line = about->WinMode;
  // More than two line heights means at least three lines: at a spacing of 20, two lines take
  // about 40 and three about 60. This makes sure that the text really is long enough for the
  // checks that follow.
  EXPECT_GT(line->heightForWidth(line->width()), 2 * line->fontMetrics().lineSpacing()) << "three lines";
  EXPECT_GE(line->height(), line->heightForWidth(line->width()));
  EXPECT_LE(line->geometry().bottom(), about->SysInfoTxt->geometry().top());
  const QRect screen = about->screen()->geometry();
  // A window may get its final place only after it is exposed, so the position is polled instead
  // of read once.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return about->frameGeometry().top() == (screen.height() - about->frameGeometry().height()) / 2;
  }));
}

// With the program's own font the emulation flag makes the processor line two
// lines long: the second must show whole, descenders included, above the next
// line.
TEST_F(AboutFrmTest, TheSecondProcessorLineShowsWholeInTheProgramsFont) {
  figures.winFlags |= platform::WF_WLO;
  const ScopedApplicationFont font(kavelto::ProgramFont());
  const auto about = Open();
  about->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
  const QLabel* line = about->WinMode;
  const QFontMetrics metrics = line->fontMetrics();
  // The rectangle returned is the one the wrapped text needs, and it may be taller than the
  // label's contents passed in; that difference is what the test looks for.
  const QRect text = metrics.boundingRect(line->contentsRect(),
                                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line->text());
  // If the text fitted on one line, the height check below would pass without testing the second
  // line.
  ASSERT_GT(text.height(), metrics.lineSpacing()) << "two lines";
  EXPECT_GE(line->contentsRect().height(), text.height());
  EXPECT_LE(line->geometry().bottom(), about->SysInfoTxt->geometry().top());
}

TEST_F(AboutFrmTest, EachSecondRefreshesMemoryResourcesAndDiskButNotTheVersions) {
  const auto about = Open();
  // Opening the window is enough to start the ticks; it has not been shown here.
  ASSERT_TRUE(ticks.running);

  figures.freeSpace = 1000;
  figures.gdi = 12;
  figures.user = 34;
  // The version and the flags change as well, so the unchanged texts below prove that a tick does
  // not read them into the window again.
  figures.version = 0x05000003;
  figures.winFlags = 0x0004;
  driveSpace.answer = {Outcome::Known, 4096, {}};
  ticks.Tick();
  EXPECT_EQ(Text(about->SysInfoTxt), "Free memory : 1 000 bytes");
  EXPECT_EQ(about->MeterBar1->value(), 12);
  EXPECT_EQ(about->MeterBar2->value(), 34);
  EXPECT_EQ(Text(about->InfoSpace), "4 096 bytes free");
  EXPECT_EQ(Text(about->DosVersion), "DOS, version  6.20");
  EXPECT_EQ(Text(about->WinMode),
            "80486 present ,386-enhanced mode ,Memory paging active ,Protected mode operation");

  // A query that fails during a refresh just empties the text; the message about the drive belongs
  // to a choice made by the user.
  driveSpace.answer = {Outcome::Failed, 0, {}};
  ticks.Tick();
  EXPECT_EQ(Text(about->InfoSpace), "");
}

TEST_F(AboutFrmTest, ChoosingADriveMakesItCurrentAndAFailingQueryIsShown) {
  const auto about = Open(Language::French);
  ChooseDrive(*about, 'K');
  EXPECT_EQ(platform::CurrentDrive(), 'K');
  EXPECT_EQ(Text(about->InfoSpace), "123 456 789 octets libres");

  // The query fails but the drive change itself succeeds, so C becomes current and only the text
  // tells of the failure, with the drive in lower case.
  driveSpace.answer = {Outcome::Failed, 0, {}};
  ChooseDrive(*about, 'C');
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(Text(about->InfoSpace), "Accès au disque [c:] impossible");

  // The same drive answers again, and the next tick replaces the error message with the figure.
  driveSpace.answer = {Outcome::Known, 77, {}};
  ticks.Tick();
  EXPECT_EQ(Text(about->InfoSpace), "77 octets libres") << "the refresh reports the chosen drive";
  EXPECT_TRUE(dialogs.shown.empty());
}

// Choosing the drive that is shown changes nothing, so it runs nothing: no
// query, and a drive made current meanwhile stays so.
TEST_F(AboutFrmTest, ChoosingTheShownDriveAgainRunsNothing) {
  const auto about = Open();
  ChooseDrive(*about, 'K');
  ASSERT_EQ(platform::CurrentDrive(), 'K');
  // Moves the current drive behind the window's back while its list still shows k:. If choosing K
  // again ran anything, K would be current once more and the failing answer would replace the
  // text.
  ASSERT_TRUE(platform::ChDrive("C:"));
  driveSpace.answer = {Outcome::Failed, 0, {}};
  ChooseDrive(*about, 'K');
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(Text(about->InfoSpace), "123 456 789 bytes free");
  // C is already the process's current drive, but the list shows k:, so this counts as a change
  // and the query runs.
  ChooseDrive(*about, 'C');
  EXPECT_EQ(Text(about->InfoSpace), "Unable to access drive [c:]") << "another drive is a change";
}

TEST_F(AboutFrmTest, ADriveThatIsNotReadyShowsTheErrorBoxesAndKeepsDriveAndText) {
  const auto about = Open();
  ChooseDrive(*about, 'K');
  // One answer for each of the two boxes expected.
  dialogs.answers = {kavelto::Answer::Ok, kavelto::Answer::Ok};
  ChooseDrive(*about, 'L');

  // An assertion that ends the test, because the next lines index both boxes.
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "Error");
  EXPECT_EQ(dialogs.shown[1].text, "19 : No such device");
  EXPECT_EQ(platform::CurrentDrive(), 'K');
  // The list had already moved to L when the choice was handled, so it has to be put back to the
  // drive shown before.
  EXPECT_EQ(about->Drive1->Drive(), "k:");
  EXPECT_EQ(Text(about->InfoSpace), "123 456 789 bytes free");
}

TEST_F(AboutFrmTest, TheMeterBarsHaveTheirColours) {
  // Full meters make sure that the pixel sampled below lies in the coloured part and not in the
  // empty rest.
  figures.gdi = 100;
  figures.user = 100;
  const auto about = Open();
  about->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
  const struct {
    QProgressBar* bar;
    QColor colour;
  } rows[] = {{about->MeterBar1, QColor(255, 128, 128)}, {about->MeterBar2, QColor(0, 0, 128)}};
  for (const auto& row : rows) {
    const QImage image = row.bar->grab().toImage();
    // Four pixels in from the left at half the height keeps the sample away from the bar's outer
    // edge.
    EXPECT_EQ(image.pixelColor(4, image.height() / 2), row.colour) << row.bar->objectName().toStdString();
  }
}

TEST_F(AboutFrmTest, ExecWaitsUntilTheWindowIsClosed) {
  const auto about = Open();
  ChooseDrive(*about, 'K');
  // The timer fires only once exec runs its event loop; a click made before that would come too
  // early, and without one exec would not return.
  QTimer::singleShot(0, about->Command1, [&about] { about->Command1->click(); });
  EXPECT_EQ(about->exec(), QDialog::Accepted);
  // Closing with the button gives back the drive too, as the keys do.
  EXPECT_EQ(platform::CurrentDrive(), 'C');
}

}  // namespace
