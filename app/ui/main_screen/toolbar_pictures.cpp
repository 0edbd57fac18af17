/*
 * Turns a toolbar command into its picture. The XPM arrays are compiled in, so no image file is
 * read at run time, and each call builds a pixmap from the matching array.
 */
#include "app/ui/main_screen/toolbar_pictures.h"

// The pictures are XPM images, drawn as character art, one file each.
#include "app/ui/main_screen/pictures/add.xpm"
#include "app/ui/main_screen/pictures/clear.xpm"
#include "app/ui/main_screen/pictures/edit.xpm"
#include "app/ui/main_screen/pictures/go.xpm"
#include "app/ui/main_screen/pictures/help.xpm"
#include "app/ui/main_screen/pictures/open.xpm"
#include "app/ui/main_screen/pictures/remove.xpm"
#include "app/ui/main_screen/pictures/save.xpm"

namespace kavelto {

QPixmap PictureOf(ToolbarPicture picture) {
  switch (picture) {
    case ToolbarPicture::Open:
      return QPixmap(open_xpm);
    case ToolbarPicture::Save:
      return QPixmap(save_xpm);
    case ToolbarPicture::Add:
      return QPixmap(add_xpm);
    case ToolbarPicture::Edit:
      return QPixmap(edit_xpm);
    case ToolbarPicture::Remove:
      return QPixmap(remove_xpm);
    case ToolbarPicture::Clear:
      return QPixmap(clear_xpm);
    case ToolbarPicture::Go:
      return QPixmap(go_xpm);
    case ToolbarPicture::Help:
      return QPixmap(help_xpm);
  }
  // Reached only by a value outside the enumeration, and gives a null pixmap. With no default
  // case, a compiler can warn about a new picture left out.
  return {};
}

}  // namespace kavelto
