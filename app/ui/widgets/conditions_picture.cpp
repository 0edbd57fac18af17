#include "app/ui/widgets/conditions_picture.h"

#include <QPixmap>

// A 16-colour image of 20 x 20 pixels.
#include "app/ui/widgets/pictures/conditions.xpm"

namespace kavelto {

const QPixmap& ConditionsPicture() {
  static const QPixmap picture(conditions_xpm);
  return picture;
}

}  // namespace kavelto
