#include "bench/Measure.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace measure {

Memory processMemory()
{
    // Read with stdio, not iostreams or Qt: a start-up child calls this in its last moments.
    Memory memory;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long kib = 0;
            if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) {
                memory.residentKiB = kib;
            } else if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) {
                memory.peakKiB = kib;
            }
        }
        std::fclose(status);
    }
    return memory;
}

double cpuSeconds()
{
    // The process's CPU clock counts to the nanosecond what the scheduler gave every thread;
    // getrusage's user and system times are sampled at the timer tick.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int createEveryScreen(ScreenRegistry &registry)
{
    int built = 0;
    for (const QString &name : registry.names()) {
        if (registry.stands(name)) {
            registry.createScreen(name);
            ++built;
        }
    }
    return built;
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace measure
