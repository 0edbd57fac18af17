#pragma once
// What the kernel counts of a running process, read from /proc.

#include <sys/types.h>

#include <map>
#include <string>

namespace kavelto::bench {

// Voluntary and involuntary context switches of all its threads: each is a
// wake-up or a preemption, so an idle program's count stands still. -1 when
// the process is gone.
long ContextSwitches(pid_t pid);

// Resident memory in kB from smaps_rollup: all of it (Rss), its share of the
// pages other processes map too (Pss), and the pages it alone maps (Private).
struct Memory {
  long rssKb = -1;
  long pssKb = -1;
  long privateKb = -1;
};
Memory ResidentMemory(pid_t pid);

// This process's resident kB now (VmRSS) and at its highest so far (VmHWM).
struct OwnResident {
  long nowKb = -1;
  long peakKb = -1;
};
OwnResident OwnResidentMemory();

// Resident kB (Rss) of each mapped file from smaps, the anonymous mappings under
// their kernel names ("[heap]", "[stack]") or "[anonymous]"; empty when the
// process is gone.
std::map<std::string, long> ResidentByMapping(pid_t pid);

}  // namespace kavelto::bench
