// The program's style reads a menu bar's extension arrows only when they are
// first used, and then gives the very images of the style beneath; every other
// standard icon comes from that style at once.

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <map>

#include "app/ui/widgets/deferred_icon_style.h"

namespace kavelto::testing {
namespace {

// Fusion, counting the standard icons asked of it.
class CountingStyle : public QProxyStyle {
 public:
  // QProxyStyle takes ownership of the style it is given, so the Fusion made here needs no delete.
  CountingStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    // A first request for an icon starts from zero, because operator[] creates the missing entry.
    ++reads[icon];
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  mutable std::map<StandardPixmap, int> reads;
};

class DeferredIconStyleTest : public ::testing::Test {
 protected:
  // Declared before style because members are initialised in order of declaration, and style's
  // initialiser reads this pointer.
  CountingStyle* counting = new CountingStyle;
  DeferredIconStyle style{counting};
  // A second Fusion draws the expected pictures without passing through counting, so making them
  // leaves reads unchanged.
  QStyle* const fusion = QStyleFactory::create("Fusion");

  ~DeferredIconStyleTest() override { delete fusion; }
};

// QIcon has no equality operator; rendering at a fixed size gives images that compare pixel by
// pixel.
QImage Drawn(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

TEST_F(DeferredIconStyleTest, ExtensionArrowsAreReadWhenFirstUsedAndMatchTheStyleBeneath) {
  for (const auto arrow :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      SCOPED_TRACE(::testing::Message() << arrow << " " << direction);
      QStyleOption option;
      option.direction = direction;
      const QIcon icon = style.standardIcon(arrow, &option);
      // Counts add up over both directions, so the checks are relative. An icon fetched while
      // standardIcon ran would already be included here, and the before + 1 check below would then
      // fail.
      const int before = counting->reads[arrow];
      const QImage expected = Drawn(fusion->standardIcon(arrow, &option));
      ASSERT_FALSE(expected.isNull());
      EXPECT_EQ(counting->reads[arrow], before) << "read before it was used";
      // Asked before the first drawing, so an icon that has not been read yet must already report
      // that it has a picture.
      EXPECT_FALSE(icon.isNull());
      EXPECT_EQ(Drawn(icon), expected);
      // The copy is drawn after the original, and the count below still allows one read for both.
      EXPECT_EQ(Drawn(QIcon(icon)), expected);
      EXPECT_EQ(counting->reads[arrow], before + 1);
    }
  }
}

TEST_F(DeferredIconStyleTest, OtherStandardIconsComeFromTheStyleBeneathAtOnce) {
  for (const auto other : {QStyle::SP_MessageBoxWarning, QStyle::SP_DirIcon, QStyle::SP_ArrowUp}) {
    const QIcon icon = style.standardIcon(other);
    // Checked before anything is drawn, so the one read must have happened inside standardIcon.
    EXPECT_EQ(counting->reads[other], 1) << other;
    EXPECT_EQ(Drawn(icon), Drawn(fusion->standardIcon(other))) << other;
  }
}

// As the program sets it up: the application's style over a counting Fusion.
TEST(DeferredIconStyleApplicationTest, AMenuBarThatHoldsItsMenusNeverReadsItsArrows) {
  auto* counting = new CountingStyle;
  // QApplication takes ownership of the style. The counts are therefore read before the setStyle
  // call at the end replaces it.
  QApplication::setStyle(new DeferredIconStyle(counting));
  {
    QMainWindow window;
    for (const char* title : {"File", "List", "Options"})
      window.menuBar()->addMenu(new QMenu(title, &window));
    window.resize(600, 300);
    window.show();
    // grab() renders the window and its children at once, so the menu bar has been painted when
    // the counts are checked.
    window.grab();
    EXPECT_EQ(counting->reads[QStyle::SP_ToolBarHorizontalExtensionButton], 0);
    EXPECT_EQ(counting->reads[QStyle::SP_ToolBarVerticalExtensionButton], 0);
  }
  QApplication::setStyle(QStyleFactory::create("Fusion"));
}

TEST(DeferredIconStyleApplicationTest, TheProgramKeepsTheStyleItWouldUse) {
  for (const char* name : {"Windows", "Fusion"}) {
    QApplication::setStyle(QStyleFactory::create(name));
    UseDeferredIconStyle();
    const auto* style = dynamic_cast<const DeferredIconStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr) << name;
    // Style keys ignore letter case, so both names are lowered before comparing.
    EXPECT_EQ(style->baseStyle()->name().toLower(), QString(name).toLower());
  }
  // The style belongs to the whole process; plain Fusion is put back for the tests that follow.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
}

}  // namespace
}  // namespace kavelto::testing
