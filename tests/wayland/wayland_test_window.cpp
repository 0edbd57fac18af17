// wayland-test-window TITLE: a Qt window for the Wayland tests, on whatever
// platform QT_QPA_PLATFORM names; it ends after a minute at most.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) return 2;
  QWidget window;
  window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
  window.resize(200, 100);
  window.show();
  QTimer::singleShot(60'000, &application, &QApplication::quit);
  return QApplication::exec();
}
