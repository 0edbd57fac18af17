// No copy of a typed password outlives the window it was typed in: after the
// password definition or the prompt closes, the process's writable memory holds
// the password (nor most of it) neither in UTF-16, Qt's text, nor in UTF-8. The
// test keeps the password only masked, and types it one key at a time, so that
// it makes no copy of its own.

#include <QPushButton>
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "app/ui/security/define_password.h"
#include "app/ui/security/verify_password.h"
#include "tests/support/recording_session.h"
#include "tests/ui/security/security_window_fixture.h"
#include "tests/ui/security/writable_memory_search.h"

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
// leaves such a copy behind. The needles are arrays, not heap blocks, so that
// making them reuses no freed block a copy may lie in.
constexpr std::array<unsigned char, kPassword.size() - 1> MaskedUtf8() {
  std::array<unsigned char, kPassword.size() - 1> utf8{};
  std::copy(kPassword.begin(), kPassword.end() - 1, utf8.begin());
  return utf8;
}
constexpr std::array<unsigned char, 2 * (kPassword.size() - 1)> MaskedUtf16() {
  std::array<unsigned char, 2 * (kPassword.size() - 1)> utf16{};
  for (std::size_t i = 0; i + 1 < kPassword.size(); ++i) {
    utf16[2 * i] = kPassword[i];
    utf16[2 * i + 1] = kMask;
  }
  return utf16;
}

bool InWritableMemory(std::span<const unsigned char> masked) {
  return testing::InWritableMemory(masked, kMask);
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
      // The second pass gives as the current password the one the first defined.
      ASSERT_EQ(window.OldPassword->isEnabled(), !ok);
      if (!ok) TypePassword(window.OldPassword);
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
    ASSERT_TRUE(InWritableMemory(MaskedUtf16())) << "the field holds it while the prompt is open";
    QTest::keyClick(window.Text1, Qt::Key_Return);
    ASSERT_TRUE(window.Passed());
  }
  ExpectNoCopyLeft("the prompt");
}

}  // namespace
}  // namespace kavelto
