// A Qt program that registers with the session manager and writes READY_DIR/PID
// once it has. Each time it has answered a request to save, it adds a line to
// READY_DIR/PID.saved: a manager that asks every new client to save at once
// (Xfce's) asks it nothing else until that answer is in. With --refuse it
// cancels every shutdown in commitDataRequest, as an editor does whose user
// cancels its own "save changes?" question; each time it is asked it adds a
// line to READY_DIR/PID.asked. With --hang it stops answering once asked, as a
// program that hangs does.
//
//   xsmp_client READY_DIR [--refuse | --hang]

#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc < 2) return 2;
  const std::string folder = argv[1];
  const std::string mode = argc > 2 ? argv[2] : "";
  const std::string me = folder + "/" + std::to_string(getpid());
  QObject::connect(&application, &QGuiApplication::commitDataRequest, [&](QSessionManager& manager) {
    if (!manager.isPhase2()) std::ofstream(me + ".asked", std::ios::app) << "asked\n";
    if (mode == "--refuse" && manager.allowsInteraction()) manager.cancel();
    if (mode == "--hang")
      for (;;) pause();
  });
  // Qt answers the manager once this handler has returned; the line is added
  // after that.
  QObject::connect(&application, &QGuiApplication::saveStateRequest, [&](QSessionManager&) {
    QMetaObject::invokeMethod(
        &application, [&] { std::ofstream(me + ".saved", std::ios::app) << "saved\n"; },
        Qt::QueuedConnection);
  });
  QGuiApplication::setQuitOnLastWindowClosed(false);
  const bool registered = !application.sessionId().isEmpty();
  std::ofstream(me + ".tmp") << (registered ? "registered" : "alone") << "\n";
  std::rename((me + ".tmp").c_str(), me.c_str());
  return application.exec();
}
