#pragma once
// What the process costs: this thread's CPU time and the process's resident memory. The bench, the bot and
// the window's frame loop measure with these.

namespace qv::runtime {

// CPU seconds this thread has used.
double ThreadCpuSeconds();
// The highest resident memory of this process so far, in KiB (getrusage); 0 when it cannot be told.
long PeakResidentKiB();
// Resident memory now, in KiB (/proc/self/statm); 0 when it cannot be told.
long CurrentResidentKiB();

}  // namespace qv::runtime
