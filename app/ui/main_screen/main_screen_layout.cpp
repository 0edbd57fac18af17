// The controls of the main window at their places.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "app/ui/main_screen/main_screen.h"
#include "app/ui/main_screen/toolbar_pictures.h"
#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/program_font.h"
#include "app/ui/widgets/startup_list_model.h"
#include "app/ui/widgets/status_panel.h"
#include "app/ui/widgets/twips.h"

namespace kavelto {
namespace {

// Hands back the same pointer with its own type, so a control can be created, named and placed in
// one expression. Mouse tracking lets the widget receive move events while no button is held.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& rect) {
  widget->setObjectName(name);
  widget->setGeometry(rect);
  widget->setMouseTracking(true);
  return widget;
}

// The position and the 375 by 375 button are in twips, but the icon size is in pixels. Neighbours
// 360 twips apart, such as 2580 and 2940, overlap by 15, so their borders meet.
QToolButton* PictureButton(QWidget* parent, const char* name, int left, int top, ToolbarPicture picture) {
  auto* button = Place(new QToolButton(parent), name, TwipsRect(left, top, 375, 375));
  button->setIcon(PictureOf(picture));
  button->setIconSize({24, 22});
  button->setAutoRaise(false);
  return button;
}

QLabel* Heading(QWidget* parent, const char* name, const QRect& rect) {
  auto* heading = Place(new QLabel(parent), name, rect);
  heading->setAlignment(Qt::AlignCenter);
  return heading;
}

// The caller gives only the horizontal alignment; vertical centring is added here. The label type
// is a parameter so that StatusLine can be a StatusPanel with the same frame and font.
template <typename Label = QLabel>
Label* Panel(QWidget* parent, const char* name, const QRect& rect, Qt::Alignment alignment) {
  auto* panel = Place(new Label(parent), name, rect);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAlignment(alignment | Qt::AlignVCenter);
  panel->setIndent(4);
  panel->setFont(ProgramFont());
  return panel;
}

}  // namespace

// Creation order matters here: Qt stacks a later child of the same parent above the earlier ones,
// and several of these controls overlap.
void MainScreen::CreateToolbar(QWidget* client) {
  // VersionId lies beneath the toolbar strip, so it is made first.
  VersionId = Place(new QLabel(client), "VersionId", TwipsRect(7620, 150, 1455, 255));
  VersionId->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // The strip spans 0 to 9135 across and so covers VersionId completely. Filling its background is
  // what hides the label; a plain frame would let it show through. The buttons and Combo1 are also
  // children of the client and must be made after the strip, or it would cover them.
  Panel3D1 = Place(new QFrame(client), "Panel3D1", TwipsRect(0, 0, 9135, 615));
  Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel3D1->setAutoFillBackground(true);
  // The meter and the icon are children of the strip, so their places are relative to it. The
  // strip starts at 0, 0, which makes these the same numbers as client coordinates.
  MeterBar1 = Place(new QProgressBar(Panel3D1), "MeterBar1", TwipsRect(4980, 120, 3075, 315));
  MeterBar1->setRange(0, 100);
  MeterBar1->setValue(0);
  AppIcon = Place(new QLabel(Panel3D1), "AppIcon", TwipsRect(8250, 60, 735, 525));
  AppIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  BtnOpen = PictureButton(client, "BtnOpen", 120, 60, ToolbarPicture::Open);
  Save = PictureButton(client, "Save", 480, 60, ToolbarPicture::Save);
  Combo1 = Place(new QComboBox(client), "Combo1", TwipsRect(960, 120, 1515, 300));
  AddRecord = PictureButton(client, "AddRecord", 2580, 60, ToolbarPicture::Add);
  EditRecord = PictureButton(client, "EditRecord", 2940, 60, ToolbarPicture::Edit);
  RemoveRecord = PictureButton(client, "RemoveRecord", 3300, 60, ToolbarPicture::Remove);
  ClearList = PictureButton(client, "ClearList", 3660, 60, ToolbarPicture::Clear);
  Start = PictureButton(client, "Start", 4020, 60, ToolbarPicture::Go);
  HelpMe = PictureButton(client, "HelpMe", 4500, 60, ToolbarPicture::Help);
}

void MainScreen::CreateColumns(QWidget* client) {
  Label1 = Heading(client, "Label1", TwipsRect(60, 660, 3255, 255));
  Label2 = Heading(client, "Label2", TwipsRect(3420, 660, 735, 255));
  Label3 = Heading(client, "Label3", TwipsRect(4320, 660, 3855, 255));
  Label4 = Heading(client, "Label4", TwipsRect(8220, 660, 735, 255));
  // Every column views the same model of the list, one field each.
  listModel_ = new StartupListModel(state_.list, state_.language, this);
  // The model must exist before this runs, because the new column takes a reference to it.
  const auto column = [this, client](StartupListModel::Column field) {
    return new ListColumn(*listModel_, field, client);
  };
  // The numbers do not follow the screen: from left to right the columns are List1, List3, List2
  // and List4. Label2 therefore heads List3, and Label3 heads List2.
  List1 = Place(column(StartupListModel::Description), "List1", TwipsRect(120, 870, 3255, 2175));
  List3 = Place(column(StartupListModel::Active), "List3", TwipsRect(3480, 870, 735, 2175));
  List2 = Place(column(StartupListModel::CommandLine), "List2", TwipsRect(4320, 870, 3855, 2175));
  List4 = Place(column(StartupListModel::Start), "List4", TwipsRect(8220, 870, 735, 2175));
  List5 = Place(column(StartupListModel::WorkingDirectory), "List5", TwipsRect(8700, 540, 375, 2175));
  List5->hide();
  // The focus starts in List1; the other columns follow it, then the toolbar.
  setTabOrder(List1, List2);
  // Tab follows the numbers and not the places, so from List2 the focus goes left to List3 and
  // then across to List4.
  setTabOrder(List2, List3);
  setTabOrder(List3, List4);
  // List4 opens the array to join the columns to the toolbar. Each step links a control to the one
  // before it, so a control added here takes its tab place from its position in the array.
  QWidget* const order[] = {List4,      BtnOpen,      Save,      Combo1, AddRecord,
                            EditRecord, RemoveRecord, ClearList, Start,  HelpMe};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainScreen::CreateStatusPanels(QWidget* client) {
  // A hint or a start's command line longer than the line wraps onto a second.
  StatusLine = Panel<StatusPanel>(client, "StatusLine", TwipsRect(0, 3060, 5775, 450), Qt::AlignLeft);
  // It starts at 5760, 15 twips before StatusLine ends at 5775, so the two sunken borders overlap
  // instead of leaving a gap.
  SystemTime = Panel(client, "SystemTime", TwipsRect(5760, 3060, 3375, 450), Qt::AlignHCenter);
}

}  // namespace kavelto
