#pragma once
// The process's peak resident memory so far (VmHWM of /proc/self/status), in
// megabytes; 0 where the system does not say.
namespace eng {
double PeakResidentMegabytes();
}  // namespace eng
