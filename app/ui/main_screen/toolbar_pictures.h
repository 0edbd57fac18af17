#pragma once
// The pictures of the main window's toolbar buttons: 24 x 22 pixels in the 16
// VGA colours, one per command.

#include <QPixmap>

namespace kavelto {

enum class ToolbarPicture { Open, Save, Add, Edit, Remove, Clear, Go, Help };

QPixmap PictureOf(ToolbarPicture picture);

}  // namespace kavelto
