#pragma once
// The start-up list as the one model the main window's five columns view, one
// field a column: the columns draw the entries themselves, so that a row costs
// the window no copy of its texts, and an edit no refill. An entry with start
// conditions has a mark before its description, and they are its tooltip.

#include <QAbstractTableModel>

#include "app/common/language.h"
#include "app/startlist/startup_list.h"

namespace kavelto {

class StartupListModel : public QAbstractTableModel {
 public:
  // The columns, in the order of an entry's fields.
  enum Column { Description, CommandLine, Active, Start, WorkingDirectory, ColumnCount };

  // The tooltips are in language as it is when they are shown.
  StartupListModel(const StartupList& list, const Language& language, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The list may have changed anywhere: the rows it gained or lost are added or
  // taken at the end, and every row is drawn afresh from the list.
  void Refresh();
  // Only row has changed.
  void RowChanged(int row);

 private:
  const StartupList& list_;
  const Language& language_;
  int shownRows_ = 0;
};

}  // namespace kavelto
