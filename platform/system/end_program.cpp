/*
 * Calls the replaceable handler, if one is set, then ends the process unless that handler throws.
 */
#include "platform/system/end_program.h"

#include <unistd.h>
#include <cstdio>

#include "platform/base/state_resets.h"

namespace platform {
namespace {

std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void EndProgram(int exitCode) {
  if (Handler()) Handler()(exitCode);
  // _exit leaves stdio buffers unwritten, so pending output would be lost without this flush.
  std::fflush(nullptr);
  _exit(exitCode);
}

void SetEndProgramHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }
const StateReset kEndProgramReset([] { SetEndProgramHandler({}); });

}  // namespace platform
