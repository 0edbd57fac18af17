/*
 * Returns the process-wide platform state to its starting point by calling the reset of one module
 * after another. FreshPlatformState runs it on both sides of a test.
 */
#include "tests/support/fresh_platform_state.h"

#include "platform/desktop/desktop_entries.h"
#include "platform/dos/conventional_memory.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/folder_listing.h"
#include "platform/modules/module_loader.h"
#include "platform/profile/profile_cache.h"
#include "platform/profile/profile_path.h"
#include "platform/system/end_program.h"
#include "platform/system/instance.h"
#include "platform/system/windows_directory.h"

namespace kavelto::testing {

void ResetPlatformState() {
  platform::drive_table::Reset();
  platform::profile::ForgetAllProfiles();
  platform::profile::ForgetKnownProfilePaths();
  platform::ForgetFolderListings();
  platform::ForgetDesktopEntries();
  platform::FreeAllLibraries();
  platform::ReleaseInstanceLocks();
  platform::ResetConventionalMemory();
  platform::ForgetInstalledWindowsDirectories();
  // An empty handler drops the test's own, which could otherwise be called after the objects it
  // captured are gone.
  platform::SetEndProgramHandler({});
}

}  // namespace kavelto::testing
