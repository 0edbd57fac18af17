#include "app/ui/widgets/deferred_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <functional>
#include <utility>

namespace kavelto {
namespace {

// An icon read by `read` when it is first drawn, measured or asked for.
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> read) : read_(std::move(read)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (read_) icon_ = std::exchange(read_, nullptr)();
    return icon_;
  }

  std::function<QIcon()> read_;
  QIcon icon_;
};

bool IsExtensionArrow(QStyle::StandardPixmap icon) {
  return icon == QStyle::SP_ToolBarHorizontalExtensionButton ||
         icon == QStyle::SP_ToolBarVerticalExtensionButton;
}

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
  if (!IsExtensionArrow(icon)) return QProxyStyle::standardIcon(icon, option, widget);
  // The arrow points the way the text runs; the widget itself may be gone by then.
  QStyleOption direction;
  direction.direction = option ? option->direction : QGuiApplication::layoutDirection();
  return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), icon, direction] {
    return base ? base->standardIcon(icon, &direction) : QIcon();
  }));
}

// A style the factory cannot make again by its name stays as it is.
void UseDeferredIconStyle() {
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name()))
    QApplication::setStyle(new DeferredIconStyle(base));
}

}  // namespace kavelto
