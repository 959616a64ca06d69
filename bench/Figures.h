#pragma once

// The figures the benchmarks measure, each held to its target: printed side by side at the end
// of a run, and the run fails when one lies beyond its fail line. The fail line is the target
// with a margin for a slow or shared machine (bench/README.md explains each); the target is what
// the program must meet on a quiet one.

#include <string>

namespace figures {

struct Figure
{
    std::string name;
    double value = 0;
    std::string unit; // printed after the numbers: "x bare", "MiB", "% of a core", "ms"
    double target = 0;    // the value must be at most this
    double failAbove = 0; // the run fails above this
};

// Records a figure; a figure of the same name replaces the earlier one.
void record(const Figure &figure);

// A figure that could not be measured; the run fails.
void missing(const std::string &name, const std::string &reason);

// Prints every figure next to its target and fail line; false when any lies above its fail line
// or is missing.
bool report();

} // namespace figures
