#pragma once
// What a WinExec error number means, in words: one table for every message that
// tells why a program or document did not start.

#include "app/common/language.h"

namespace kavelto {

Text WinExecErrorText(unsigned winExecError);

}  // namespace kavelto
