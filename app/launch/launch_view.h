#pragma once
// What the launch engine needs of the main window, and nothing more.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/launch/program_to_start.h"

namespace kavelto {

class LaunchView {
 public:
  virtual ~LaunchView() = default;

  virtual void ShowStatus(std::string_view text) = 0;
  virtual int MeterValue() const = 0;
  virtual void SetMeterValue(int percent) = 0;
  virtual void ShowMeter() = 0;
  // Selects the row in the list and shows what its command line starts.
  virtual void SelectListRow(int row, const ProgramToStart& program) = 0;
  virtual void SetBusyPointer(bool busy) = 0;
  virtual std::string Caption() const = 0;
  // Lets pending window messages run (repaint, input) between steps.
  virtual void YieldToMessages() = 0;
  // Lets window messages run until one of descriptors can be read or until
  // has passed.
  virtual void WaitForDescriptors(const std::vector<int>& descriptors,
                                  std::chrono::steady_clock::time_point until) = 0;
};

}  // namespace kavelto
