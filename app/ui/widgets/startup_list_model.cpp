#include "app/ui/widgets/startup_list_model.h"

#include <QPixmap>

#include "app/ui/widgets/conditions_picture.h"
#include "app/ui/widgets/qt_text.h"

namespace kavelto {
namespace {

constexpr std::string ProgramEntry::*kFields[] = {
    &ProgramEntry::ProgramDescription, &ProgramEntry::ProgramPath, &ProgramEntry::ProgramActive,
    &ProgramEntry::ProgramStart, &ProgramEntry::WorkingDirectory};
static_assert(std::size(kFields) == StartupListModel::ColumnCount);

const QList<int> kShownRoles = {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole};

}  // namespace

StartupListModel::StartupListModel(const StartupList& list, const Language& language, QObject* parent)
    : QAbstractTableModel(parent), list_(list), language_(language), shownRows_(list.Count()) {}

int StartupListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int StartupListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant StartupListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !list_.HasRow(index.row())) return {};
  const ProgramEntry& entry = list_.entries[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) return ToQString(entry.*kFields[index.column()]);
  if (index.column() != Description || !entry.conditions.Any()) return {};
  if (role == Qt::DecorationRole) return ConditionsPicture();
  if (role == Qt::ToolTipRole) return ToQString(ConditionsText(entry.conditions, language_));
  return {};
}

void StartupListModel::Refresh() {
  const int rows = list_.Count();
  if (rows > shownRows_) {
    beginInsertRows({}, shownRows_, rows - 1);
    shownRows_ = rows;
    endInsertRows();
  } else if (rows < shownRows_) {
    beginRemoveRows({}, rows, shownRows_ - 1);
    shownRows_ = rows;
    endRemoveRows();
  }
  if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1), kShownRoles);
}

void StartupListModel::RowChanged(int row) {
  if (row >= 0 && row < shownRows_) emit dataChanged(index(row, 0), index(row, ColumnCount - 1), kShownRoles);
}

}  // namespace kavelto
