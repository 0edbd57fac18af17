#pragma once
// The read-me documents stored beside the program: Kavelto.wri shown in Write
// (MnuDoc) and Kavelto.txt shown in Notepad (MnuReadMe). Their messages exist in
// English only.

#include <string>
#include <string_view>

#include "app/common/dialogs.h"

namespace kavelto {

enum class ReadMe { InWrite, InNotepad };

// The document's path: the program's directory, one backslash, the file name.
std::string ReadMePath(ReadMe document, std::string_view programDirectory);

// Checks that the document can be read, then starts Write or Notepad on it in a
// normal window. A missing document or program, and any other failure, is told
// in a message box.
void ShowReadMe(ReadMe document, std::string_view programDirectory, Dialogs& dialogs);

}  // namespace kavelto
