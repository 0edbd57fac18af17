#pragma once
// What the host says about the volume (mounted file system) that holds a folder:
// its size and free space, and what stands for its serial number, label and
// file-system type.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct HostSpace {
  std::uint64_t totalBytes;
  std::uint64_t freeBytes;  // what an unprivileged user may still write
};

struct HostVolume {
  // The first 32 bits of the volume's UUID (a FAT volume's UUID is its serial
  // number), or the file-system id when the volume has no UUID.
  std::uint32_t serial;
  std::string label;       // empty when it has none
  std::string fileSystem;  // the host's type name, e.g. "ext4"; empty when unknown
};

// nullopt when the folder cannot be reached.
std::optional<HostSpace> HostSpaceOf(const std::string& hostFolder);
std::optional<HostVolume> HostVolumeOf(const std::string& hostFolder);

}  // namespace platform
