#include "app/startlist/session_autostart.h"

#include "platform/desktop/autostart_switch.h"

namespace kavelto {

std::string_view OwnAutostartEntry() {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Kavelto\n"
         "Comment=Start the programs of the start-up list\n"
         "Comment[fr]=Lancer les programmes de la liste de démarrage\n"
         "Exec=kavelto\n"
         "TryExec=kavelto\n"
         "Icon=kavelto\n"
         "Terminal=false\n";
}

bool StartsWithDesktopSession() { return platform::AutostartEnabled(kOwnAutostartFile); }

bool SetStartWithDesktopSession(bool on) {
  const auto error = on ? platform::EnableAutostart(kOwnAutostartFile, OwnAutostartEntry())
                        : platform::DisableAutostart(kOwnAutostartFile);
  return !error;
}

}  // namespace kavelto
