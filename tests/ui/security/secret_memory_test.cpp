// No copy of a typed password outlives the window it was typed in: after the
// password definition or the prompt closes, the process's writable memory holds
// the password (nor most of it) neither in UTF-16, Qt's text, nor in UTF-8. The
// test keeps the password only masked, and types it one key at a time, so that
// it makes no copy of its own.

#include <fcntl.h>
#include <unistd.h>

#include <QPushButton>
#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "app/ui/security/define_password.h"
#include "app/ui/security/verify_password.h"
#include "tests/support/recording_session.h"
#include "tests/ui/security/security_window_fixture.h"

namespace kavelto {
namespace {

constexpr unsigned char kMask = 0x5A;

template <std::size_t N>
constexpr std::array<unsigned char, N - 1> Masked(const char (&text)[N]) {
  std::array<unsigned char, N - 1> masked{};
  for (std::size_t i = 0; i + 1 < N; ++i) masked[i] = static_cast<unsigned char>(text[i]) ^ kMask;
  return masked;
}

constexpr auto kPassword = Masked("qz7kv9mw2xj4");

// The password but its last character: a text that moved while it was typed
// leaves such a copy behind.
std::vector<unsigned char> MaskedUtf8() { return {kPassword.begin(), kPassword.end() - 1}; }
std::vector<unsigned char> MaskedUtf16() {
  std::vector<unsigned char> utf16;
  for (auto c = kPassword.begin(); c != kPassword.end() - 1; ++c) utf16.insert(utf16.end(), {*c, kMask});
  return utf16;
}

// Whether the masked bytes, unmasked, lie anywhere in the process's writable memory.
bool InWritableMemory(const std::vector<unsigned char>& masked) {
  std::ifstream maps("/proc/self/maps");
  const int memory = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  if (memory < 0) return false;
  std::vector<unsigned char> chunk(1 << 20);
  const auto matches = [](unsigned char byte, unsigned char m) { return (m ^ kMask) == byte; };
  bool found = false;
  for (std::string line; !found && std::getline(maps, line);) {
    unsigned long begin = 0, end = 0;
    char permissions[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &begin, &end, permissions) != 3) continue;
    if (permissions[0] != 'r' || permissions[1] != 'w') continue;
    // Chunks overlap by the needle's length, so that none is missed at a seam.
    for (unsigned long at = begin; !found && at < end; at += chunk.size() - masked.size()) {
      const ssize_t read = pread(memory, chunk.data(), std::min<unsigned long>(chunk.size(), end - at), at);
      if (read <= 0) break;
      found = std::search(chunk.begin(), chunk.begin() + read, masked.begin(), masked.end(), matches) !=
              chunk.begin() + read;
    }
  }
  close(memory);
  return found;
}

void TypePassword(QWidget* field) {
  for (const unsigned char c : kPassword) QTest::keyClick(field, static_cast<char>(c ^ kMask));
}

class SecretMemoryTest : public testing::SecurityWindowTest {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks, unwiped, in its quarantine and maps
    // terabytes of shadow as writable: the scan would neither end nor mean anything.
    GTEST_SKIP() << "not meaningful under AddressSanitizer";
#endif
    testing::SecurityWindowTest::SetUp();
  }

  void ExpectNoCopyLeft(const char* what) {
    EXPECT_FALSE(InWritableMemory(MaskedUtf16())) << what << ": a UTF-16 copy";
    EXPECT_FALSE(InWritableMemory(MaskedUtf8())) << what << ": a UTF-8 copy";
  }
};

TEST_F(SecretMemoryTest, NoCopyOfTheNewPasswordOutlivesTheDefinition) {
  WriteSystemIni("shell=progman.exe\r\n");
  for (const bool ok : {true, false}) {
    {
      DefinePassword window(state, dialogs, takeover);
      ShowActive(window);
      TypePassword(window.Password1);
      TypePassword(window.Password2);
      ASSERT_TRUE(InWritableMemory(MaskedUtf16())) << "the field holds it while the dialog is open";
      dialogs.answers = {Answer::Ok};
      (ok ? window.Command1 : window.Command2)->click();
      ASSERT_EQ(window.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
    ExpectNoCopyLeft(ok ? "OK" : "Cancel");
  }
}

TEST_F(SecretMemoryTest, NoCopyOfTheTypedPasswordOutlivesThePrompt) {
  // The record of the password is made from the test's own masked copy, unmasked in place.
  std::string password(kPassword.begin(), kPassword.end());
  for (char& c : password) c = static_cast<char>(static_cast<unsigned char>(c) ^ kMask);
  UsePassword(password);
  std::fill(password.begin(), password.end(), '\0');
  testing::RecordingSession session;
  {
    VerifyPassword window(state, dialogs, session);
    ShowActive(window);
    TypePassword(window.Text1);
    QTest::keyClick(window.Text1, Qt::Key_Return);
    ASSERT_TRUE(window.Passed());
  }
  ExpectNoCopyLeft("the prompt");
}

}  // namespace
}  // namespace kavelto
