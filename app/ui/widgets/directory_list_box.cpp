#include "app/ui/widgets/directory_list_box.h"

#include <QStyle>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/ui/widgets/qt_text.h"
#include "platform/dos/dos_paths.h"
#include "platform/dos/text_case.h"

namespace kavelto {
namespace {

constexpr int kIndentPerLevel = 2;  // blanks before a folder name for each level

// The folders inside a host folder that the list shows: not the hidden ones,
// sorted without regard to case.
std::vector<std::string> Subfolders(const std::string& hostFolder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(hostFolder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (!name.starts_with('.') && it->is_directory(typeError)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return platform::UCase(a) < platform::UCase(b);
  });
  return names;
}

// The paths of the folders from the root down to path: C:\, C:\HOME, C:\HOME\ANNA.
std::vector<std::string> PathAndAncestors(const std::string& path) {
  std::vector<std::string> chain{path.substr(0, 3)};
  for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1)) {
    chain.push_back(path.substr(0, at));
  }
  if (path.size() > 3) chain.push_back(path);
  return chain;
}

// The full DOS path of a folder, on the drive it was named on, with each name
// spelt as the host spells it; nullopt when it is not a folder.
std::optional<std::string> HostSpelledFolder(std::string_view dosPath) {
  const std::string full = platform::FullDosPath(dosPath);
  const auto host = platform::DosPathToHost(full);
  const auto root = platform::DriveRoot(full[0]);
  std::error_code error;
  if (!host || !root || !host->starts_with(*root) || !std::filesystem::is_directory(*host, error)) {
    return std::nullopt;
  }
  std::string below = host->substr(root->size());
  below.erase(0, below.find_first_not_of('/'));
  std::replace(below.begin(), below.end(), '/', '\\');
  return full.substr(0, 3) + below;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.ends_with('\\') ? folder + name : folder + '\\' + name;
}

}  // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { SetPath(ToStdString(item->data(Qt::UserRole).toString())); });
  SetPath(platform::CurDir());
}

bool DirectoryListBox::SetPath(std::string_view dosPath) {
  const auto folder = dosPath.empty() ? std::nullopt : HostSpelledFolder(dosPath);
  if (!folder) return false;
  path_ = *folder;
  Fill();
  emit pathChanged();
  return true;
}

void DirectoryListBox::Fill() {
  clear();
  const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const auto chain = PathAndAncestors(path_);
  int level = 0;
  auto add = [this, &level](const QIcon& icon, const std::string& path, const std::string& name) {
    auto* item = new QListWidgetItem(icon, QString(level * kIndentPerLevel, ' ') + ToQString(name), this);
    item->setData(Qt::UserRole, ToQString(path));
    return item;
  };
  for (const std::string& folder : chain) {
    const std::string name = level == 0 ? folder : folder.substr(folder.rfind('\\') + 1);
    setCurrentItem(add(openFolder, folder, name));
    ++level;
  }
  const auto host = platform::DosPathToHost(path_);
  if (!host) return;
  for (const std::string& name : Subfolders(*host)) add(closedFolder, Joined(path_, name), name);
}

}  // namespace kavelto
