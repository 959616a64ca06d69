#pragma once

// Start-up as the learner sees it: from spawning a process to its first painted window. The bench
// runs itself as a child for each measurement, in one of two modes:
//   --startup-child=menu   the program's own main() (bench/ProgramMain.cpp), up to the main menu
//                          painted once;
//   --startup-child=bare   a plain QApplication showing a bare QWidget of the menu's size.
// Either child leaves at once when its first paint is done, without tearing anything down.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace startup {

enum class Mode { Menu, Bare };

// The main menu's client area in pixels; the bare window is as large.
inline constexpr int kMenuWidth = 414;
inline constexpr int kMenuHeight = 237;

// The mode asked for by a --startup-child= argument, if there is one.
std::optional<Mode> childMode(int argc, char **argv);

// Runs the child side and exits the process; never returns.
[[noreturn]] void runChild(Mode mode, int argc, char **argv);

// The moments of one child's run, in milliseconds from the spawn.
struct Run
{
    enum Step {
        Main,     // main() entered: loading, linking and static initialisation done
        Platform, // QApplication has connected to the platform (its start-up routines run)
        Shown,    // the rest of QApplication, and for the menu the set-up, the screens declared
                  // and the menu built; then the window shown (its show event)
        Painting, // its first paint event arrives
        Painted,  // that paint done and flushed
        Exited,   // the process reaped by the parent
        StepCount
    };
    std::array<double, StepCount> at{};
    // Lines the child wrote besides its report (warnings from Qt or the program).
    std::vector<std::string> said;
};

// Spawns one child and waits for it; the platform goes to it as QT_QPA_PLATFORM. An empty result
// when the child failed, with the reason and what it wrote in `error`.
std::optional<Run> spawnChild(Mode mode, const std::string &platform, std::string &error);

double median(std::vector<double> values);

} // namespace startup
