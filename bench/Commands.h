#pragma once

// The slowest commands a learner gives, each driven as the learner gives it: the test driver
// (tests/driver) clicks the real controls of the real screens of a registry and fires their
// timers, and message boxes are answered for the learner.

namespace commands {

// Registers one benchmark per command (Command/TryAgainDrill, ...). With `freshMemory`, the
// memory that the run's earlier screens left free is handed back to the system before each
// command, so that a window shown for the first time draws into fresh pages, as it does on X
// (bench/README.md).
void registerBenchmarks(bool freshMemory);

// Records each command's figures (the medians over every run), held to `targetMs` and failing
// above `failAboveMs`.
void recordFigures(double targetMs, double failAboveMs);

} // namespace commands
