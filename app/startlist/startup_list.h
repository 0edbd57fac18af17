#pragma once
// The start-up list: entries in list order and the one selected row. The main
// window draws its five columns from it, so they are aligned by construction.

#include <vector>

#include "app/startlist/program_entry.h"

namespace kavelto {

// A list holds at most this many entries: its indices are 16-bit signed numbers.
inline constexpr int kMaxEntries = 32767;

struct StartupList {
  std::vector<ProgramEntry> entries;
  int selectedRow = -1;  // -1: none

  int Count() const { return static_cast<int>(entries.size()); }
  bool HasRow(int row) const { return row >= 0 && row < Count(); }

  // Makes row the selected row of every column; a row that does not exist selects none.
  void SelectRow(int row);
};

}  // namespace kavelto
