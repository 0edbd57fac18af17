/*
 * Reduces error codes and exceptions to a number and a text, and joins these into messages whose
 * lines are parted by carriage returns.
 */
#include "app/common/run_time_error.h"

#include <new>

namespace kavelto {

RunTimeError RunTimeErrorOf(std::error_code code) { return {code.value(), code.message()}; }

RunTimeError RunTimeErrorOf(const std::exception& failure) {
  // Filesystem and stream failures derive from system_error, so they keep their own code.
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
    return RunTimeErrorOf(system->code());
  }
  if (dynamic_cast<const std::bad_alloc*>(&failure)) {
    return RunTimeErrorOf(std::make_error_code(std::errc::not_enough_memory));
  }
  // Other exceptions carry no number, so EIO fills the field and what() gives the text.
  return {EIO, failure.what()};
}

std::string UnexpectedErrorMessage(const RunTimeError& error) {
  return "Unexpected error " + std::to_string(error.number) + "\r" + error.text;
}

std::string UnexpectedErrorMessage(const RunTimeError& error, std::string_view dosPath) {
  return UnexpectedErrorMessage(error) + "\r" + std::string(dosPath);
}

}  // namespace kavelto
