#pragma once
// The font every window of the program is laid out for.

#include <QFont>

namespace kavelto {

// "MS Sans Serif" 8.25 pt, or else the first face with its narrow widths that
// the host has: the places of the controls, in twips, assume those widths, and
// a wider face cuts captions off.
QFont ProgramFont();

// Makes ProgramFont the default of every widget.
void UseProgramFont();

}  // namespace kavelto
