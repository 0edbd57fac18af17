// wayland-test-window TITLE [--keep-open] [--app-id=NAME]: a Qt window for the
// Wayland tests, on whatever platform QT_QPA_PLATFORM names; it ends after a
// minute at most. It prints "closed" when it lets a request to close its
// window through; with --keep-open it ignores every such request, as an editor
// with unsaved work whose user cancels the question. Its app_id is its file
// name, or NAME.

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string_view>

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
  if (argc < 2) return 2;
  bool keepOpen = false;
  constexpr std::string_view kAppId = "--app-id=";
  for (int i = 2; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--keep-open")
      keepOpen = true;
    else if (option.starts_with(kAppId))
      QGuiApplication::setDesktopFileName(QString::fromLocal8Bit(argv[i] + kAppId.size()));
    else
      return 2;
  }
  TestWindow window(keepOpen);
  window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
  window.resize(200, 100);
  window.show();
  QTimer::singleShot(60'000, &application, &QApplication::quit);
  return QApplication::exec();
}
