#include "app/ui/main_screen/main_screen.h"

#include <QLayout>
#include <QMenuBar>

#include "app/launch/launch_engine.h"
#include "app/ui/main_screen/main_screen_captions.h"
#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/qt_text.h"
#include "app/ui/widgets/startup_list_model.h"
#include "app/ui/widgets/status_panel.h"
#include "app/ui/widgets/twips.h"

namespace kavelto {
namespace {

// The window's client area: the controls have fixed places on it, and the mouse
// over its background shows the idle banner and the clock (filter).
QWidget* MakeClient(QMainWindow* window, QObject* filter) {
  auto* client = new QWidget(window);
  client->setObjectName("MainScreenClient");
  client->setFixedSize(TwipsToPixels(9105), TwipsToPixels(3495));
  client->setMouseTracking(true);
  client->installEventFilter(filter);
  return client;
}

}  // namespace

MainScreen::MainScreen(ProgramState& state, Dialogs& dialogs, const WindowServices& services, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      dialogs_(dialogs),
      services_(services),
      client_(MakeClient(this, this)),
      listModel_(new StartupListModel(state.list, state.language, this)),
      controls(PlaceMainControls(client_, *listModel_)),
      menus(BuildMainMenus(menuBar(), this)),
      securityCommands_(state, dialogs, services.takeover, menus, controls, *this),
      desktopCommands_(state, dialogs, menus, display_, *this) {
  setObjectName("MainScreen");
  setWindowTitle(ToQString(kApplicationTitle));
  setCentralWidget(client_);
  // The window keeps its size: the controls have fixed places.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  SetMainCaptions(menus, controls, state_.language);
  ConnectToolbar();
  ConnectColumns();
  ConnectMenus();
  RegisterHints();
  controls.List1->setFocus();
}

void MainScreen::ShowStatus(std::string_view text) { controls.StatusLine->setText(ToQString(text)); }

void MainScreen::RunList() {
  yields_.RunUnlessUnderWay(
      [this] { LaunchEngine(state_, launchView_, dialogs_, services_.desktop).RunStartupList(); });
}

}  // namespace kavelto
