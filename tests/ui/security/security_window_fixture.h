#pragma once
// The security windows over a Windows directory of the test's own, shown and
// active so that focus moves as it does for a user.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include "app/security/password_record.h"
#include "tests/security/security_fixture.h"

// Shows QStrings as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kavelto::testing {

class SecurityWindowTest : public SecurityFixture {
 protected:
  static void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  static QChar PasswordCharacter(const QLineEdit* field) {
    return QChar(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field));
  }
  // Shown, the window is fixed in size, has no control box and no minimize or
  // maximize button, and lies in the middle of the screen.
  static void ExpectSecurityFrame(QWidget& window) {
    ShowActive(window);
    EXPECT_FALSE(window.windowFlags() &
                 (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const QRect screen = window.screen()->geometry();
    const QSize size = window.frameGeometry().size();
    EXPECT_EQ(window.pos(),
              QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
  }
  void UsePassword(std::string_view password) { state.settings.CurrentPassword = *WrittenFormOf(password); }
};

}  // namespace kavelto::testing
