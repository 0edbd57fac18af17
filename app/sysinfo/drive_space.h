#pragma once
// The free space of the current drive, as the About window asks for it: through
// ordinal 1 (GETDRIVESPACE) of zendrak.dll, bound at the first query.

#include <cstdint>
#include <optional>
#include <string>

#include "app/common/run_time_error.h"
#include "platform/modules/module_loader.h"

namespace kavelto {

struct DriveSpaceAnswer {
  enum class Outcome {
    Known,        // freeBytes holds the figure
    Failed,       // the library answered false
    NotCallable,  // the library or its function could not be bound: error says why
  };
  Outcome outcome = Outcome::Failed;
  std::uint32_t freeBytes = 0;
  RunTimeError error;
};

class DriveSpace {
 public:
  virtual ~DriveSpace() = default;
  virtual DriveSpaceAnswer OfCurrentDrive() = 0;
};

// Binds the library at the first query and keeps it for its own life; a query
// that finds it missing tries again the next time.
class ZendrakDriveSpace : public DriveSpace {
 public:
  explicit ZendrakDriveSpace(std::string libraryName = "zendrak.dll");
  ~ZendrakDriveSpace() override;
  ZendrakDriveSpace(const ZendrakDriveSpace&) = delete;
  ZendrakDriveSpace& operator=(const ZendrakDriveSpace&) = delete;

  DriveSpaceAnswer OfCurrentDrive() override;

 private:
  using GetDriveSpaceFunction = std::int16_t (*)(std::int16_t drive, std::uint32_t* ulFreeSpace);

  // The error that keeps the function from being called; none when bound.
  std::optional<RunTimeError> Bind();

  std::string libraryName_;
  platform::HINSTANCE module_ = nullptr;
  GetDriveSpaceFunction getDriveSpace_ = nullptr;
};

}  // namespace kavelto
