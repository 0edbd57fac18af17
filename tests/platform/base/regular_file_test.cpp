#include "platform/base/regular_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_windows_dir.h"

namespace platform {
namespace {

// Every file that is not a regular one, or is larger than the reader takes, is
// refused at once: a FIFO without a writer does not hold the read up, and
// /dev/zero is not read without end.
TEST(ReadRegularFile, ReadsARegularFileWholeAndRefusesAnyOtherAtOnce) {
  kavelto::testing::TempWindowsDir folder;
  const std::string text(100'000, 'k');
  kavelto::testing::WriteFileBytes(folder.file("file"), text);
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.file("folder"));
  std::filesystem::create_symlink(folder.file("gone"), folder.file("dangling"));

  RegularFileContent content;
  ASSERT_FALSE(ReadRegularFile(folder.file("file"), text.size(), content));
  EXPECT_EQ(content.bytes, text);
  struct stat status {};
  ASSERT_EQ(stat(folder.file("file").c_str(), &status), 0);
  EXPECT_EQ(content.stamp, StampOf(status));

  const struct {
    std::string path;
    std::size_t maxBytes;
    std::errc error;
  } refused[] = {
      {folder.file("file"), text.size() - 1, std::errc::file_too_large},
      {folder.file("fifo"), 1 << 20, std::errc::invalid_argument},
      {"/dev/zero", 1 << 20, std::errc::invalid_argument},
      {folder.file("folder"), 1 << 20, std::errc::is_a_directory},
      {folder.file("dangling"), 1 << 20, std::errc::no_such_file_or_directory},
      {folder.file("missing"), 1 << 20, std::errc::no_such_file_or_directory},
  };
  for (const auto& row : refused) {
    content.bytes = "left over";
    EXPECT_EQ(ReadRegularFile(row.path, row.maxBytes, content), row.error) << row.path;
    EXPECT_EQ(content.bytes, "") << row.path;
  }
}

}  // namespace
}  // namespace platform
