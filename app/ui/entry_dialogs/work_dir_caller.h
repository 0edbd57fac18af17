#pragma once
// The entry dialog that opened the working-directory chooser: the chooser
// starts from its WorkDir field and writes the chosen directory back into it.

#include <string>
#include <string_view>

namespace kavelto {

class WorkDirCaller {
 public:
  virtual ~WorkDirCaller() = default;
  virtual std::string WorkDirText() const = 0;
  virtual void SetWorkDirText(std::string_view text) = 0;
};

}  // namespace kavelto
