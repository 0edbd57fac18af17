// kavelto-write, the stand-in for Windows' write.exe: LibreOffice's Writer when
// it is installed, else a read-only viewer of its own for Write documents and
// plain text, so that a Write document always opens.
//
// kavelto-write [FILE]

#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ui/write_viewer/write_viewer.h"
#include "platform/exec/program_lookup.h"

namespace {

// Replaces this process with Writer on the same arguments; returns when it
// cannot.
void RunWriter(int argc, char** argv) {
  if (std::getenv("KAVELTO_WRITE_OWN_VIEWER")) return;  // for tests and for users who prefer it
  const auto writer = platform::SearchHostPath("lowriter");
  if (!writer) return;
  std::vector<char*> args{const_cast<char*>(writer->c_str())};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv(writer->c_str(), args.data());
}

}  // namespace

int main(int argc, char** argv) {
  RunWriter(argc, argv);
  QApplication application(argc, argv);
  kavelto::write_viewer::WriteViewer viewer;
  if (argc > 1) viewer.Open(argv[1]);
  viewer.show();
  return application.exec();
}
