/*
 * Finds a file's icon and shows it in a label. ProgramIcon first tries the icon inside the file,
 * then looks the name up as a host program and asks its desktop entry and the icon theme. A null
 * pixmap means "none found" at each step and leads to the next; the cache keeps the final result
 * by file name.
 */
#include "app/ui/widgets/program_icon.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>

#include "app/ui/widgets/qt_text.h"
#include "platform/desktop/desktop_entries.h"
#include "platform/exec/program_lookup.h"
#include "platform/icons/extract_icon.h"

namespace kavelto {
namespace {

constexpr int kIconSize = 32;

QPixmap WindowsIcon(std::string_view fileName) {
  const auto icon = platform::ExtractIcon(fileName);
  QPixmap pixmap;
  // Data that cannot be decoded leaves the pixmap null, so the host lookup still gets its turn.
  if (icon) pixmap.loadFromData(icon->data(), static_cast<uint>(icon->size()), "ICO");
  return pixmap;
}

// An icon name from a desktop entry is a theme name or an image file's path.
QPixmap NamedIcon(const QString& name) {
  if (QFileInfo(name).isAbsolute()) return QIcon(name).pixmap(kIconSize, kIconSize);
  return QIcon::fromTheme(name).pixmap(kIconSize, kIconSize);
}

QPixmap HostProgramIcon(std::string_view fileName) {
  const auto lookup = platform::FindProgram(fileName);
  if (lookup.error != 0 || lookup.leadingWords.empty()) return {};
  const std::string& program = lookup.leadingWords.front();
  if (const auto name = platform::DesktopEntryIcon(program)) {
    const QPixmap icon = NamedIcon(ToQString(*name));
    if (!icon.isNull()) return icon;
  }
  // Without a usable entry icon, the program's bare name is tried in the theme: /usr/bin/editor
  // becomes "editor".
  return NamedIcon(QFileInfo(ToQString(program)).fileName());
}

}  // namespace

QPixmap ProgramIcon(std::string_view fileName) {
  if (fileName.empty()) return {};
  const QPixmap icon = WindowsIcon(fileName);
  return icon.isNull() ? HostProgramIcon(fileName) : icon;
}

namespace {

void ShowIcon(QLabel& pictureBox, const QPixmap& icon) {
  // Shown already: a run shows the same program's icon again and again.
  if (!icon.isNull() && pictureBox.pixmap().cacheKey() == icon.cacheKey()) return;
  // Cleared even when there is no new icon, so the previous program's picture does not stay.
  pictureBox.clear();
  if (!icon.isNull()) pictureBox.setPixmap(icon);
}

}  // namespace

void ShowProgramIcon(QLabel& pictureBox, std::string_view fileName) {
  ShowIcon(pictureBox, ProgramIcon(fileName));
}

void ProgramIconCache::Show(QLabel& pictureBox, std::string_view fileName) {
  auto known = icons_.find(std::string(fileName));
  // Null pixmaps are stored too, so a file without an icon is not searched for again.
  if (known == icons_.end()) known = icons_.emplace(fileName, ProgramIcon(fileName)).first;
  ShowIcon(pictureBox, known->second);
}

}  // namespace kavelto
