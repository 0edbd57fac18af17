/*
 * Asks the library for the free space of the current drive. OfCurrentDrive first calls Bind, which
 * loads the module and looks up the function, keeping both once found, and then turns the reply
 * into an outcome. The destructor lets the module go, so the function pointer must not outlive the
 * object.
 */
#include "app/sysinfo/drive_space.h"

#include <cerrno>
#include <system_error>

namespace kavelto {
namespace {

constexpr std::uint16_t kGetDriveSpaceOrdinal = 1;
constexpr std::int16_t kCurrentDrive = 0;

int LoadErrorNumber(platform::LoadLibraryError error) {
  return error == platform::LoadLibraryError::FileNotFound ? ENOENT : ELIBBAD;
}

// The error text names the library, so that the user learns which file is at fault.
RunTimeError BindErrorOf(int number, const std::string& libraryName) {
  RunTimeError error = RunTimeErrorOf(std::error_code(number, std::generic_category()));
  error.text += ": " + libraryName;
  return error;
}

}  // namespace

ZendrakDriveSpace::ZendrakDriveSpace(std::string libraryName) : libraryName_(std::move(libraryName)) {}

ZendrakDriveSpace::~ZendrakDriveSpace() { platform::FreeLibrary(module_); }

// A failed lookup keeps the module loaded, so the next query skips the load and repeats only the
// lookup.
std::optional<RunTimeError> ZendrakDriveSpace::Bind() {
  if (getDriveSpace_) return std::nullopt;
  if (!module_) {
    const auto loaded = platform::LoadLibrary(libraryName_);
    if (!loaded.module) return BindErrorOf(LoadErrorNumber(loaded.error), libraryName_);
    module_ = loaded.module;
  }
  getDriveSpace_ =
      reinterpret_cast<GetDriveSpaceFunction>(platform::GetProcAddress(module_, kGetDriveSpaceOrdinal));
  if (!getDriveSpace_) return BindErrorOf(ENOSYS, libraryName_);
  return std::nullopt;
}

DriveSpaceAnswer ZendrakDriveSpace::OfCurrentDrive() {
  if (auto error = Bind()) return {DriveSpaceAnswer::Outcome::NotCallable, 0, *error};
  std::uint32_t free = 0;
  // The value in free is used only when the reply is not zero.
  if (getDriveSpace_(kCurrentDrive, &free) == 0) return {DriveSpaceAnswer::Outcome::Failed, 0, {}};
  return {DriveSpaceAnswer::Outcome::Known, free, {}};
}

}  // namespace kavelto
