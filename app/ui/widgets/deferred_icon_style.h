#pragma once
// The program's widget style: the host's own, except that the arrows of the
// extension button that every menu bar makes are read from the style's image
// files only when first drawn. That button shows only when a bar is too narrow
// for its menus; reading its images while the first window is built makes Qt
// load every image format plugin and its libraries at start.

#include <QProxyStyle>

namespace kavelto {

class DeferredIconStyle : public QProxyStyle {
 public:
  // The style `base` underneath, which the new style owns.
  explicit DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

// Makes the application's style a DeferredIconStyle over a new instance of the
// style it would use (the host's, or the one asked for with -style).
void UseDeferredIconStyle();

}  // namespace kavelto
