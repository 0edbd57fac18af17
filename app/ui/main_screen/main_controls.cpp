// The controls of the main window at their places.

#include "app/ui/main_screen/main_controls.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

#include "app/ui/main_screen/toolbar_pictures.h"
#include "app/ui/widgets/list_column.h"
#include "app/ui/widgets/program_font.h"
#include "app/ui/widgets/startup_list_model.h"
#include "app/ui/widgets/status_panel.h"
#include "app/ui/widgets/twips.h"

namespace kavelto {
namespace {

// Hands back the same pointer with its own type, so a control can be made, named, placed and
// stored in one expression. The widget must already have its parent, since the rectangle is
// relative to it.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& rect) {
  widget->setObjectName(name);
  widget->setGeometry(rect);
  // Without tracking, Qt sends move events only while a button is held, and the hints that
  // MainScreen's event filter shows on MouseMove would not appear on a plain hover.
  widget->setMouseTracking(true);
  return widget;
}

// The position and the 375 by 375 size are in twips, while the icon size below is in pixels.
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

// A sunken text panel. The label type is a parameter because the status line needs a StatusPanel
// where the clock needs a plain QLabel; the caller chooses the horizontal alignment alone.
template <typename Label = QLabel>
Label* Panel(QWidget* parent, const char* name, const QRect& rect, Qt::Alignment alignment) {
  auto* panel = Place(new Label(parent), name, rect);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAlignment(alignment | Qt::AlignVCenter);
  panel->setIndent(4);
  panel->setFont(ProgramFont());
  return panel;
}

// Siblings made later lie above earlier ones, so the order here is also the stacking order:
// VersionId, then the strip, then the buttons. Making the strip last would cover the buttons.
void PlaceToolbar(MainControls& c, QWidget* client) {
  // VersionId lies beneath the toolbar strip, so it is made first.
  c.VersionId = Place(new QLabel(client), "VersionId", TwipsRect(7620, 150, 1455, 255));
  c.VersionId->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  c.Panel3D1 = Place(new QFrame(client), "Panel3D1", TwipsRect(0, 0, 9135, 615));
  c.Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The fill makes the strip opaque. It reaches from 0 to 9135 across and 0 to 615 down, so it
  // hides VersionId, which ends at 9075 and 405.
  c.Panel3D1->setAutoFillBackground(true);
  c.MeterBar1 = Place(new QProgressBar(c.Panel3D1), "MeterBar1", TwipsRect(4980, 120, 3075, 315));
  c.MeterBar1->setRange(0, 100);
  c.MeterBar1->setValue(0);
  c.AppIcon = Place(new QLabel(c.Panel3D1), "AppIcon", TwipsRect(8250, 60, 735, 525));
  c.AppIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  c.BtnOpen = PictureButton(client, "BtnOpen", 120, 60, ToolbarPicture::Open);
  c.Save = PictureButton(client, "Save", 480, 60, ToolbarPicture::Save);
  c.Combo1 = Place(new QComboBox(client), "Combo1", TwipsRect(960, 120, 1515, 300));
  c.AddRecord = PictureButton(client, "AddRecord", 2580, 60, ToolbarPicture::Add);
  c.EditRecord = PictureButton(client, "EditRecord", 2940, 60, ToolbarPicture::Edit);
  c.RemoveRecord = PictureButton(client, "RemoveRecord", 3300, 60, ToolbarPicture::Remove);
  c.ClearList = PictureButton(client, "ClearList", 3660, 60, ToolbarPicture::Clear);
  c.Start = PictureButton(client, "Start", 4020, 60, ToolbarPicture::Go);
  c.HelpMe = PictureButton(client, "HelpMe", 4500, 60, ToolbarPicture::Help);
}

// From left to right the columns stand as List1, List3, List2, List4, while the tab order follows
// their numbers. PlaceToolbar must have run before, because the tab chain goes on into its
// buttons.
void PlaceColumns(MainControls& c, QWidget* client, StartupListModel& list) {
  c.Label1 = Heading(client, "Label1", TwipsRect(60, 660, 3255, 255));
  c.Label2 = Heading(client, "Label2", TwipsRect(3420, 660, 735, 255));
  c.Label3 = Heading(client, "Label3", TwipsRect(4320, 660, 3855, 255));
  c.Label4 = Heading(client, "Label4", TwipsRect(8220, 660, 735, 255));
  // Every column views the same model of the list, one field each.
  const auto column = [&list, client](StartupListModel::Column field) {
    return new ListColumn(list, field, client);
  };
  c.List1 = Place(column(StartupListModel::Description), "List1", TwipsRect(120, 870, 3255, 2175));
  c.List3 = Place(column(StartupListModel::Active), "List3", TwipsRect(3480, 870, 735, 2175));
  c.List2 = Place(column(StartupListModel::CommandLine), "List2", TwipsRect(4320, 870, 3855, 2175));
  c.List4 = Place(column(StartupListModel::Start), "List4", TwipsRect(8220, 870, 735, 2175));
  c.List5 = Place(column(StartupListModel::WorkingDirectory), "List5", TwipsRect(8700, 540, 375, 2175));
  // List5 starts at 8700 and would overlap List4, which spans 8220 to 8955.
  c.List5->hide();
  // The focus starts in List1; the other columns follow it, then the toolbar.
  QWidget::setTabOrder(c.List1, c.List2);
  QWidget::setTabOrder(c.List2, c.List3);
  QWidget::setTabOrder(c.List3, c.List4);
  QWidget* const order[] = {c.List4,      c.BtnOpen,      c.Save,      c.Combo1, c.AddRecord,
                            c.EditRecord, c.RemoveRecord, c.ClearList, c.Start,  c.HelpMe};
  // Links neighbours pairwise: the ten entries give nine calls, from List4 to BtnOpen up to Start
  // to HelpMe. List4 opens the array so that this chain joins the one above.
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// SystemTime starts at 5760 and StatusLine ends at 5775, so the two frames overlap by 15 twips.
void PlaceStatusPanels(MainControls& c, QWidget* client) {
  // A hint or a start's command line longer than the line wraps onto a second.
  c.StatusLine = Panel<StatusPanel>(client, "StatusLine", TwipsRect(0, 3060, 5775, 450), Qt::AlignLeft);
  c.SystemTime = Panel(client, "SystemTime", TwipsRect(5760, 3060, 3375, 450), Qt::AlignHCenter);
}

}  // namespace

// The struct holds plain pointers; client owns the widgets through Qt's parent links, so they are
// valid only as long as it lives. The toolbar comes before the columns, or setTabOrder would be
// given the null pointers of the empty struct.
MainControls PlaceMainControls(QWidget* client, StartupListModel& list) {
  MainControls controls{};
  PlaceToolbar(controls, client);
  PlaceColumns(controls, client, list);
  PlaceStatusPanels(controls, client);
  return controls;
}

}  // namespace kavelto
