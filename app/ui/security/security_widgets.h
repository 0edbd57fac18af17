#pragma once
// What the three security windows share besides their frame: the padlock
// picture, password fields that show "*", and reading a typed password.

#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QString>
#include <string_view>

#include "app/security/secret_text.h"

namespace kavelto {

// A caption whose lines are parted by carriage returns, as a label shows it.
QString ShownLines(std::string_view caption);

// A 32 x 32 padlock in the 16 VGA colours.
QPixmap PadlockPicture();

// Each typed character shows as "*"; maxLength 0 leaves the length open. The
// field's text gets room for maxLength characters (kOpenPasswordRoom when
// open) up front: typing then never moves it, which would leave a copy behind.
inline constexpr int kOpenPasswordRoom = 256;
void MakePasswordField(QLineEdit& field, int maxLength);

// Overwrites the field's text where it lies and empties the field, which also
// drops its undo history: no copy of a typed password outlives the window.
void WipePasswordField(QLineEdit& field);

// The field's text as UTF-8 in a buffer that is wiped when it goes.
SecretText TypedSecret(const QLineEdit& field);

}  // namespace kavelto
