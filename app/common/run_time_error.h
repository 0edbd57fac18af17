#pragma once
// A failure that happened while the program ran, as its messages show it: an
// error number and its text.

#include <exception>
#include <string>
#include <string_view>
#include <system_error>

namespace kavelto {

struct RunTimeError {
  int number = 0;
  std::string text;
};

RunTimeError RunTimeErrorOf(std::error_code code);

// The error an exception stands for: its error code when it carries one.
RunTimeError RunTimeErrorOf(const std::exception& failure);

// "Unexpected error " & number & CR & text, the message of a failure nobody expected.
std::string UnexpectedErrorMessage(const RunTimeError& error);
// The same, with CR and the DOS path of the file it happened to, so that the
// user knows which file to look at.
std::string UnexpectedErrorMessage(const RunTimeError& error, std::string_view dosPath);

}  // namespace kavelto
