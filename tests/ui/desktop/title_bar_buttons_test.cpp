// The fixed windows under a real window manager (openbox on Xvfb): openbox
// allows neither minimizing nor maximizing them, and they still take the
// keyboard and stay modal. Under any other window manager they stay dialogs.

#include <xcb/xcb.h>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/sign_on/sign_on.h"
#include "app/ui/widgets/dialog_frame.h"
#include "app/ui/widgets/qt_dialogs.h"
#include "tests/support/hand_ticks.h"
#include "tests/support/xvfb_desktop.h"

namespace kavelto {
namespace {

// Reads properties of shown windows back over Qt's own X connection and compares them by atom
// name. AtomList fetches a property and has NameOf turn its atoms into text, Holds searches the
// result, and Joined prints it when an expectation fails. The suite shares one desktop and one
// QApplication between its tests, while the owner windows are made anew for each test.
// NamedWindowManager changes a property of the root window for as long as it lives, so it has to
// exist before the dialog under test is set up.
xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The 0 asks the server to create the atom if nobody has used the name yet. A failed request gives
// XCB_ATOM_NONE.
xcb_atom_t AtomNamed(const std::string& name) {
  auto* reply = xcb_intern_atom_reply(
      Connection(), xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

std::string NameOf(xcb_atom_t atom) {
  auto* reply = xcb_get_atom_name_reply(Connection(), xcb_get_atom_name(Connection(), atom), nullptr);
  if (!reply) return {};
  // The name in the reply has no terminating zero, so its length has to be passed along.
  std::string name(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
  std::free(reply);
  return name;
}

// The names in an ATOM[] property of a window, in their order.
std::vector<std::string> AtomList(const QWidget& window, const char* property) {
  // Reads at most 64 units of 32 bits, that is 64 atoms. winId() creates the native window if
  // there is none yet.
  auto* reply =
      xcb_get_property_reply(Connection(),
                             xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window.winId()),
                                              AtomNamed(property), XCB_ATOM_ATOM, 0, 64),
                             nullptr);
  std::vector<std::string> names;
  // A property that is not set comes back with format 0, so the list stays empty; the tests poll
  // on that.
  if (reply && reply->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes and an atom takes four: 12 bytes are 3 names.
    for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) names.push_back(NameOf(atoms[i]));
  }
  std::free(reply);
  return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += name + ' ';
  return text;
}

class TitleBarButtons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testing::XvfbDesktop::Available()) return;
    // The desktop must run and the platform must be chosen before QApplication is constructed,
    // since that is when Qt connects to the display.
    desktop_ = std::make_unique<testing::XvfbDesktop>();
    qputenv("QT_QPA_PLATFORM", "xcb");
    // QApplication keeps references to argc and argv for its whole life, so they are static and
    // outlive this function.
    static int argc = 1;
    static char name[] = "title-bar-buttons-test";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() {
    // The application closes its X connection first, while the server is still running.
    application_.reset();
    desktop_.reset();
  }
  void SetUp() override {
    if (!desktop_) GTEST_SKIP() << "no Xvfb binary";
    main_.setWindowTitle("Kavelto");
    main_.resize(300, 120);
    main_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
  }

  static inline std::unique_ptr<testing::XvfbDesktop> desktop_;
  static inline std::unique_ptr<QApplication> application_;
  QWidget main_;
  QWidget hidden_;
};

TEST_F(TitleBarButtons, OpenboxAllowsNeitherMinimizingNorMaximizingTheFixedWindows) {
  testing::HandTicks ticks;
  // With modal set, the modal state is looked for in _NET_WM_STATE; false only leaves that check
  // out.
  const struct {
    const char* window;
    bool modal;
    std::function<std::unique_ptr<QDialog>(QWidget*)> make;
  } rows[] = {
      {"countdown", true,
       [&](QWidget* parent) { return std::make_unique<SignOn>(30, "US", &ticks, parent); }},
      {"dialog with a system menu", true,
       [](QWidget* parent) {
         auto dialog = std::make_unique<QDialog>(parent);
         SetFixedDialogFrame(*dialog, 5100, 3360);
         // Modality has to be set before the window is shown to take effect.
         dialog->setModal(true);
         return dialog;
       }},
      {"dialog without a system menu", true,
       [](QWidget* parent) {
         // Nothing here calls setModal, yet the row expects a modal window: the frame function has
         // to see to it.
         auto dialog = std::make_unique<QDialog>(parent);
         SetFixedDialogFrameWithoutMenu(*dialog, 4680, 1680);
         return dialog;
       }},
      {"message box", false,
       [](QWidget* parent) {
         return std::unique_ptr<QDialog>(
             MakeMessageBox("Error", MB_OK | MB_ICONQUESTION, "Confirm Move Operation", parent));
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.window);
    const auto window = row.make(&main_);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The window manager writes this property on its own time after the window appears, so its
    // arrival is polled for up to 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !AtomList(*window, "_NET_WM_ALLOWED_ACTIONS").empty(); }, 5000));
    const auto allowed = AtomList(*window, "_NET_WM_ALLOWED_ACTIONS");
    // Finding the move action shows that the list is really filled, which gives the absences below
    // their meaning.
    EXPECT_TRUE(Holds(allowed, "_NET_WM_ACTION_MOVE")) << Joined(allowed);
    for (const char* action :
         {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
      EXPECT_FALSE(Holds(allowed, action)) << Joined(allowed);
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get())) << "the window takes the keyboard";
    if (row.modal) {
      EXPECT_TRUE(Holds(AtomList(*window, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
    }
    window->hide();
  }
}

TEST_F(TitleBarButtons, ACountdownWithoutAShownOwnerStaysADialogForTheTaskbar) {
  testing::HandTicks ticks;
  // The cast gives both list elements the type QWidget*; a bare nullptr would leave the list
  // without a common type. hidden_ is never shown.
  for (QWidget* owner : {static_cast<QWidget*>(nullptr), &hidden_}) {
    SCOPED_TRACE(owner ? "hidden owner" : "no owner");
    SignOn countdown(30, "US", &ticks, owner);
    countdown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&countdown));
    const auto types = AtomList(countdown, "_NET_WM_WINDOW_TYPE");
    ASSERT_FALSE(types.empty());
    // The property lists types by preference, so the first is the one that counts.
    EXPECT_EQ(types.front(), "_NET_WM_WINDOW_TYPE_DIALOG") << Joined(types);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&countdown));
  }
}

// A window manager names itself on the window root's _NET_SUPPORTING_WM_CHECK
// points at; the test points it at a window of its own for the time of a show.
class NamedWindowManager {
 public:
  // Saves the current pointer, names a window of its own and only then points the root at it, so
  // that a reader never finds a check window without a name.
  explicit NamedWindowManager(const std::string& name) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
    root_ = root;
    auto* saved = xcb_get_property_reply(
        Connection(),
        xcb_get_property(Connection(), 0, root, AtomNamed("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    // One window id is 4 bytes. Any other length leaves previous_ at XCB_WINDOW_NONE.
    if (saved && xcb_get_property_value_length(saved) == 4)
      previous_ = *static_cast<const xcb_window_t*>(xcb_get_property_value(saved));
    std::free(saved);
    check_.resize(1, 1);
    check_.setWindowTitle(QString::fromStdString(name));
    // Asking for the id creates the native window without showing it.
    const auto checkWindow = static_cast<xcb_window_t>(check_.winId());
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, checkWindow, AtomNamed("_NET_WM_NAME"),
                        AtomNamed("UTF8_STRING"), 8, static_cast<uint32_t>(name.size()), name.data());
    Point(checkWindow);
  }
  // Runs before check_ is destroyed, so the root stops pointing at that window while it still
  // exists.
  ~NamedWindowManager() { Point(previous_); }

 private:
  void Point(xcb_window_t window) {
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, root_, AtomNamed("_NET_SUPPORTING_WM_CHECK"),
                        XCB_ATOM_WINDOW, 32, 1, &window);
    // xcb only queues the change; the flush sends it.
    xcb_flush(Connection());
  }

  QWidget check_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_window_t previous_ = XCB_WINDOW_NONE;
};

TEST_F(TitleBarButtons, UnderAnyOtherWindowManagerTheyStayDialogs) {
  for (const char* name : {"Xfwm4", "KWin", "Mutter"}) {
    SCOPED_TRACE(name);
    // Declared before the dialog, so the borrowed name is in place during its setup and show and
    // is put back after the dialog is gone.
    const NamedWindowManager manager(name);
    QDialog dialog(&main_);
    SetFixedDialogFrame(dialog, 5100, 3360);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto types = AtomList(dialog, "_NET_WM_WINDOW_TYPE");
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), "_NET_WM_WINDOW_TYPE_DIALOG") << Joined(types);
    // Searches the whole list, as a menu type behind the dialog type would pass the check above.
    EXPECT_FALSE(Holds(types, "_NET_WM_WINDOW_TYPE_MENU")) << Joined(types);
  }
}

}  // namespace
}  // namespace kavelto
