#pragma once

// Small measuring tools the benchmarks share: clocks, this process's memory and CPU time, and
// building every screen of a registry.

#include "app/ScreenRegistry.h"

#include <chrono>
#include <vector>

namespace measure {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// This process's resident memory now and at its peak so far (VmRSS and VmHWM of
// /proc/self/status), in KiB.
struct Memory
{
    long residentKiB = 0;
    long peakKiB = 0;
};
Memory processMemory();

// CPU time (user and system, every thread) this process has used, in seconds.
double cpuSeconds();

// Builds every screen that stands, hidden, in the registry's order; returns how many.
int createEveryScreen(ScreenRegistry &registry);

double median(std::vector<double> values);

inline double toMiB(double kib)
{
    return kib / 1024;
}

} // namespace measure
