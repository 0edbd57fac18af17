/*
 * Checks the figures reported about the machine, comparing some with what the host says through
 * sysconf, getrlimit and uname. Figures that vary between hosts are held to a range, while fixed
 * ones such as the version must match exactly. The descriptor test lowers a limit of the whole
 * process, so it puts the limit back before its closing expectations.
 */
#include "platform/system/system_figures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <bit>
#include <string>
#include <vector>

namespace {

TEST(SystemFigures, FreeMemoryIsSomeOfTheHostsMemory) {
  const std::uint64_t pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  const std::uint32_t free = platform::GetFreeSpace(0);
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, pages * pageSize);
}

TEST(SystemFigures, GdiResourcesFallAsTheProcessOpensFiles) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit small = saved;
  // With a soft limit of 200, one descriptor is half a percent, so 50 open files must lower the
  // figure by 25.
  small.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &small), 0);

  const int before = platform::GetFreeSystemResources(platform::GFSR_GDIRESOURCES);
  std::vector<int> files;
  for (int i = 0; i < 50; ++i) files.push_back(open("/dev/null", O_RDONLY));
  const int after = platform::GetFreeSystemResources(platform::GFSR_GDIRESOURCES);
  for (int file : files) close(file);
  setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_GT(before, 0);
  EXPECT_LE(before, 100);
  EXPECT_EQ(before - after, 25) << "50 of 200 descriptors";
}

TEST(SystemFigures, ResourcesArePercentagesOfTheTwoHeapsOnly) {
  const int user = platform::GetFreeSystemResources(platform::GFSR_USERRESOURCES);
  EXPECT_GT(user, 0);
  EXPECT_LE(user, 100);
  EXPECT_EQ(platform::GetFreeSystemResources(0), 0);
  EXPECT_EQ(platform::GetFreeSystemResources(3), 0);
}

// The low word reads 3.10 from its low byte 03 and high byte 0A; the high word reads 6.20 from 06
// and 14, major number on top.
TEST(SystemFigures, VersionIsWindows310OnDos620) { EXPECT_EQ(platform::GetVersion(), 0x06140A03u); }

TEST(SystemFigures, WinFlagsNameTheHostProcessorAndAProtectedPagedMode) {
  const std::uint32_t flags = platform::GetWinFlags();
  const std::uint32_t mode = platform::WF_PMODE | platform::WF_ENHANCED | platform::WF_PAGING;
  EXPECT_EQ(flags & mode, mode);
  EXPECT_EQ(flags & platform::WF_STANDARD, 0u);
  const std::uint32_t processors = platform::WF_CPU086 | platform::WF_CPU186 | platform::WF_CPU286 |
                                   platform::WF_CPU386 | platform::WF_CPU486;
  // No processor bit is accepted too, for hosts outside the x86 family.
  EXPECT_LE(std::popcount(flags & processors), 1);

  utsname host{};
  ASSERT_EQ(uname(&host), 0);
  if (std::string(host.machine) == "x86_64") {
    EXPECT_EQ(flags & processors, platform::WF_CPU486);
    EXPECT_NE(flags & platform::WF_80x87, 0u);
  }
}

}  // namespace
