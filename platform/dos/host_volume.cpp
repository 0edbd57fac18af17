#include "platform/dos/host_volume.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

struct Mount {
  std::string source;
  std::string fileSystem;
};

// The entry of /proc/self/mountinfo for a device ("major:minor" is its third
// field; the type and source follow the "-" separator). The last entry wins, as
// it is the one mounted on top.
std::optional<Mount> MountOf(dev_t device) {
  std::ifstream mountinfo("/proc/self/mountinfo");
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  std::optional<Mount> found;
  for (std::string line; std::getline(mountinfo, line);) {
    std::istringstream fields(line);
    std::string id, parent, deviceNumbers, word;
    fields >> id >> parent >> deviceNumbers;
    if (deviceNumbers != wanted) continue;
    while (fields >> word && word != "-") {
    }
    Mount mount;
    if (fields >> mount.fileSystem >> mount.source) found = mount;
  }
  return found;
}

// The name of a file system by its type number, for a volume whose mount is not
// listed in mountinfo (it lies outside the process's root, as in a chroot).
std::string FileSystemOfType(const std::string& hostFolder) {
  struct statfs figures {};
  if (statfs(hostFolder.c_str(), &figures) != 0) return "";
  switch (static_cast<unsigned long>(figures.f_type)) {
    case EXT4_SUPER_MAGIC:
      return "ext4";  // ext2 and ext3 share the number
    case BTRFS_SUPER_MAGIC:
      return "btrfs";
    case XFS_SUPER_MAGIC:
      return "xfs";
    case TMPFS_MAGIC:
      return "tmpfs";
    case OVERLAYFS_SUPER_MAGIC:
      return "overlay";
    case MSDOS_SUPER_MAGIC:
      return "vfat";
    case NFS_SUPER_MAGIC:
      return "nfs";
    case SQUASHFS_MAGIC:
      return "squashfs";
    default:
      return "";
  }
}

// udev writes blanks and other special characters of a name as \xHH.
std::string DecodeUdevName(const std::string& name) {
  std::string decoded;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      decoded += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      decoded += name[i];
    }
  }
  return decoded;
}

// The name of the link in a /dev/disk folder that leads to the volume's device.
std::optional<std::string> DiskLinkName(const char* folder, dev_t device, const std::string& source) {
  std::error_code error;
  // Only a source that is a path names a device ("tmpfs", "none" do not).
  const auto sourceDevice =
      source.starts_with('/') ? std::filesystem::canonical(source, error) : std::filesystem::path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    struct stat target {};
    if (stat(entry.path().c_str(), &target) != 0) continue;
    std::error_code ignored;
    const bool isVolumeDevice =
        (S_ISBLK(target.st_mode) && target.st_rdev == device) ||
        (!sourceDevice.empty() && std::filesystem::canonical(entry.path(), ignored) == sourceDevice);
    if (isVolumeDevice) return DecodeUdevName(entry.path().filename().string());
  }
  return std::nullopt;
}

// The first eight hex digits of a UUID ("1234-ABCD" for FAT), or nullopt.
std::optional<std::uint32_t> SerialOfUuid(const std::string& uuid) {
  std::string digits;
  for (char c : uuid) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    if (digits.size() == 8) return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
  }
  return std::nullopt;
}

}  // namespace

std::optional<HostSpace> HostSpaceOf(const std::string& hostFolder) {
  struct statvfs figures {};
  if (statvfs(hostFolder.c_str(), &figures) != 0) return std::nullopt;
  return HostSpace{std::uint64_t{figures.f_blocks} * figures.f_frsize,
                   std::uint64_t{figures.f_bavail} * figures.f_frsize};
}

std::optional<HostVolume> HostVolumeOf(const std::string& hostFolder) {
  struct stat folder {};
  struct statvfs figures {};
  if (stat(hostFolder.c_str(), &folder) != 0 || statvfs(hostFolder.c_str(), &figures) != 0) {
    return std::nullopt;
  }
  const Mount mount = MountOf(folder.st_dev).value_or(Mount{});
  HostVolume volume{static_cast<std::uint32_t>(figures.f_fsid), "",
                    mount.fileSystem.empty() ? FileSystemOfType(hostFolder) : mount.fileSystem};
  if (auto uuid = DiskLinkName("/dev/disk/by-uuid", folder.st_dev, mount.source)) {
    volume.serial = SerialOfUuid(*uuid).value_or(volume.serial);
  }
  volume.label = DiskLinkName("/dev/disk/by-label", folder.st_dev, mount.source).value_or("");
  return volume;
}

}  // namespace platform
