/*
 * Keeps the selected row either an existing index or -1.
 */
#include "app/startlist/startup_list.h"

namespace kavelto {

void StartupList::SelectRow(int row) { selectedRow = HasRow(row) ? row : -1; }

}  // namespace kavelto
