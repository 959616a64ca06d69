/*
 * Collects figures in first-recorded order, each either measured or marked missing with a reason,
 * and report prints them all against their targets. put keeps one entry per name, so a later
 * record or missing call for the same name overwrites the earlier one in place.
 */
#include "bench/Figures.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace figures {
namespace {

struct Entry
{
    Figure figure;
    std::string missing; // why it could not be measured; empty when it was
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> all;
    return all;
}

void put(Entry entry)
{
    auto &all = entries();
    auto it = std::find_if(all.begin(), all.end(),
                           [&](const Entry &e) { return e.figure.name == entry.figure.name; });
    if (it != all.end()) {
        *it = std::move(entry);
    } else {
        all.push_back(std::move(entry));
    }
}

} // namespace

void record(const Figure &figure)
{
    put({figure, {}});
}

void missing(const std::string &name, const std::string &reason)
{
    put({Figure{name, 0, {}, 0, 0}, reason});
}

bool report()
{
    // With nothing recorded, the run passes and nothing is printed.
    if (entries().empty()) {
        return true;
    }
    bool passed = true;
    std::printf("\nFigures against their targets (the run fails beyond the fail line):\n");
    std::printf("  %-48s %9s %9s %9s  %s\n", "", "measured", "target", "fails >", "");
    for (const Entry &entry : entries()) {
        const Figure &f = entry.figure;
        if (!entry.missing.empty()) {
            std::printf("  %-48s %9s  FAILED: %s\n", f.name.c_str(), "-", entry.missing.c_str());
            passed = false;
            continue;
        }
        const char *verdict = f.value <= f.target     ? "met"
                              : f.value <= f.failAbove ? "MISSED (within the fail line)"
                                                       : "FAILED";
        std::printf("  %-48s %9.2f %9.2f %9.2f  %s, %s\n", f.name.c_str(), f.value, f.target,
                    f.failAbove, f.unit.c_str(), verdict);
        if (f.value > f.failAbove) {
            passed = false;
        }
    }
    return passed;
}

} // namespace figures
