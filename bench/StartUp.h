#pragma once

// Start-up as the learner sees it: from spawning a process to its first painted window. The bench
// runs itself as a child for each measurement, in one of three modes:
//   --startup-child=menu   the program's own main() (bench/ProgramMain.cpp), up to the main menu
//                          painted once;
//   --startup-child=bare   a plain QApplication showing a bare QWidget of the menu's size;
//   --startup-child=every  the steps of the program's main() up to the painted menu, then every
//                          screen built, hidden.
// Each child leaves at once when it is done, without tearing anything down, and reports its
// moments and its memory on stdout.

#include "bench/Measure.h"

#include <sys/types.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace startup {

enum class Mode { Menu, Bare, EveryScreen };

// The main menu's client area in pixels; the bare window is as large.
inline constexpr int kMenuWidth = 414;
inline constexpr int kMenuHeight = 237;

// The mode asked for by a --startup-child= argument, if there is one.
std::optional<Mode> childMode(int argc, char **argv);

// Runs the child side and exits the process; never returns.
[[noreturn]] void runChild(Mode mode, int argc, char **argv);

// Where the children draw: Qt's platform plugin ("offscreen", "xcb") and, for X, the display.
struct Platform
{
    std::string name;
    std::string display;
};

// One child's run.
struct Run
{
    // Its moments, in milliseconds from the spawn.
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
    // Its memory once the first paint is done.
    measure::Memory atFirstPaint;
    // The every-screen child only: how many screens it built after the first paint, how long
    // that took, and its memory afterwards.
    int screens = 0;
    double everyScreenMs = 0;
    measure::Memory withEveryScreen;
    // Lines the child wrote besides its report (warnings from Qt or the program).
    std::vector<std::string> said;
};

// Spawns one child and waits for it. An empty result when the child failed, with the reason and
// what it wrote in `error`.
std::optional<Run> spawnChild(Mode mode, const Platform &platform, std::string &error);

// An X server of the bench's own (Xvfb on a free display), for as long as the object lives. It
// also ends when the bench does, however the bench ends.
class VirtualDisplay
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // False, with the reason in `error`, when Xvfb is missing or does not come up.
    bool start(std::string &error);
    // ":N"
    const std::string &display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace startup
