// The peer of Kavelto's start-up and idle figures: the least a Qt Widgets
// program does to show a window, one label in it.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Kavelto"));
  label.show();
  return application.exec();
}
