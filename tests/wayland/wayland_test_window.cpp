// wayland-test-window TITLE [--keep-open]: a Qt window for the Wayland tests,
// on whatever platform QT_QPA_PLATFORM names; it ends after a minute at most.
// It prints "closed" when it lets a request to close its window through; with
// --keep-open it ignores every such request, as an editor with unsaved work
// whose user cancels the question.

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

class TestWindow : public QWidget {
 public:
  explicit TestWindow(bool keepOpen) : keepOpen_(keepOpen) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (keepOpen_) {
      event->ignore();
      return;
    }
    std::puts("closed");
    std::fflush(stdout);
    event->accept();
  }

 private:
  bool keepOpen_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool keepOpen = argc == 3 && std::strcmp(argv[2], "--keep-open") == 0;
  if (argc != 2 && !keepOpen) return 2;
  TestWindow window(keepOpen);
  window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
  window.resize(200, 100);
  window.show();
  QTimer::singleShot(60'000, &application, &QApplication::quit);
  return QApplication::exec();
}
