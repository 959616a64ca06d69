// Quillora's benchmarks, each figure held to its target (bench/Figures.h):
//  - StartUp/offscreen, StartUp/xcb: from spawning a process to its first painted window, the
//    program's main menu against a bare window of the same size, each a fresh child process, on
//    Qt's offscreen platform and on an X server (an Xvfb of the bench's own unless a display is
//    given); with the children's memory at that first paint, and children that go on to build
//    every screen;
//  - MenuFirstPaint, BareWindowFirstPaint: within this process, where Qt and the fonts are
//    already up, the menu and a bare window shown and painted;
//  - CreateEveryScreen: building every screen the program has, within this process;
//  - IdleCpu: the CPU time per second while nothing happens, with no screen and with every
//    exercise screen and a stage alive;
//  - Command/...: the slowest commands a learner gives (bench/Commands.h).
#include "bench/Commands.h"
#include "bench/Figures.h"
#include "bench/Measure.h"
#include "bench/StartUp.h"

#include "app/ScreenCatalogue.h"
#include "app/ScreenRegistry.h"
#include "screens/common/ScreenData.h"
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using measure::Clock;

// The targets, and the fail lines a run must stay under; bench/README.md gives the reasons for
// each margin.
constexpr double kStartUpTarget[] = {1.5, 1.2}; // offscreen, X: times a bare window's start-up
constexpr double kStartUpFail[] = {1.8, 1.4};
constexpr double kMenuMemoryTargetMiB = 5;
constexpr double kMenuMemoryFailMiB = 7.5;
constexpr double kEveryScreenMemoryTargetMiB = 40;
constexpr double kEveryScreenMemoryFailMiB = 60;
constexpr double kIdleCpuTargetPercent = 1;
constexpr double kIdleCpuFailPercent = 3;
constexpr double kCommandTargetMs = 5;
constexpr double kCommandFailMs = 20;

// How long the event loop runs before an idle measurement starts.
constexpr double kIdleSettleSeconds = 0.25;

struct Options
{
    // Start-up: runs of each child (--startup-runs=), the platforms (--startup-platforms=, a
    // comma-separated list of offscreen and xcb), and an X display to use instead of an Xvfb of
    // the bench's own (--startup-display=).
    int startUpRuns = 30;
    std::vector<std::string> platforms = {"offscreen", "xcb"};
    std::string display;
    // How long the idle measurements last (--idle-seconds=), measured in windows of a second; a
    // stage's countdown ends after 16.
    double idleSeconds = 5;
    // Whether each command starts on fresh memory (--commands-fresh-memory).
    bool freshMemory = false;
};
Options options;

// --------------------------------------------------------------------------------------------
// Start-up

// Medians of each step's duration over the runs, then of the whole run, spawn to exit.
using StepMedians = std::array<double, startup::Run::StepCount + 1>;
constexpr size_t kWholeRun = startup::Run::StepCount;

struct StartUpResult
{
    StepMedians menuSteps{};
    StepMedians bareSteps{};
    int runs = 0;
    // Medians, KiB: peak and resident memory at the first paint.
    measure::Memory menuMemory;
    measure::Memory bareMemory;
    // The every-screen children: screens built, median time, median memory afterwards.
    int screens = 0;
    double everyScreenMs = 0;
    measure::Memory everyScreenMemory;
    // What the children wrote besides their reports, each line once.
    std::set<std::string> said;
};
std::map<std::string, StartUpResult> startUpResults;

// The bench's own X server, started the first time the X figures are asked for.
std::unique_ptr<startup::VirtualDisplay> virtualDisplay;

StepMedians stepMedians(const std::vector<startup::Run> &runs)
{
    StepMedians medians{};
    for (size_t step = 0; step < medians.size(); ++step) {
        std::vector<double> durations;
        for (const startup::Run &run : runs) {
            durations.push_back(step == kWholeRun ? run.at[startup::Run::Exited]
                                : step == 0       ? run.at[0]
                                                  : run.at[step] - run.at[step - 1]);
        }
        medians[step] = measure::median(durations);
    }
    return medians;
}

template<typename F>
measure::Memory memoryMedian(const std::vector<startup::Run> &runs, F memoryOf)
{
    std::vector<double> resident;
    std::vector<double> peak;
    for (const startup::Run &run : runs) {
        resident.push_back(double(memoryOf(run).residentKiB));
        peak.push_back(double(memoryOf(run).peakKiB));
    }
    return {long(measure::median(resident)), long(measure::median(peak))};
}

std::string platformTitle(const std::string &platform)
{
    return platform == "xcb" ? "X (Xvfb)" : platform;
}

void StartUp(benchmark::State &state, const std::string &platformName)
{
    using startup::Mode;
    const int index = platformName == "xcb" ? 1 : 0;
    const std::string title = platformTitle(platformName);
    startup::Platform platform{platformName, {}};
    std::string error;
    if (platformName == "xcb") {
        platform.display = options.display;
        if (platform.display.empty()) {
            if (!virtualDisplay) {
                auto display = std::make_unique<startup::VirtualDisplay>();
                if (display->start(error)) {
                    virtualDisplay = std::move(display);
                }
            }
            if (virtualDisplay) {
                platform.display = virtualDisplay->display();
            }
        }
    }

    StartUpResult result;
    std::vector<startup::Run> menuRuns;
    std::vector<startup::Run> bareRuns;
    std::vector<startup::Run> everyRuns;
    for (auto _ : state) {
        // The first pair is not counted: it brings the files into the page cache. The order
        // alternates, so that neither mode always follows the other.
        for (int i = -1; i < options.startUpRuns && error.empty(); ++i) {
            const bool menuFirst = i % 2 == 0;
            for (Mode mode : {menuFirst ? Mode::Menu : Mode::Bare,
                              menuFirst ? Mode::Bare : Mode::Menu}) {
                const auto run = startup::spawnChild(mode, platform, error);
                if (!run) {
                    break;
                }
                result.said.insert(run->said.begin(), run->said.end());
                if (i >= 0) {
                    (mode == Mode::Menu ? menuRuns : bareRuns).push_back(*run);
                }
            }
        }
        // Building every screen varies little from run to run; a few runs do.
        for (int i = 0; i < 3 && error.empty(); ++i) {
            if (const auto run = startup::spawnChild(Mode::EveryScreen, platform, error)) {
                result.said.insert(run->said.begin(), run->said.end());
                everyRuns.push_back(*run);
            }
        }
        if (!error.empty()) {
            break;
        }
        result.menuSteps = stepMedians(menuRuns);
        result.bareSteps = stepMedians(bareRuns);
        state.SetIterationTime(result.menuSteps[kWholeRun] / 1e3);
    }
    const std::string ratioName = "start-up vs bare window, " + title;
    const std::string menuMemoryName = "memory at the first menu over bare, " + title;
    const std::string everyMemoryName = "memory with every screen over bare, " + title;
    if (!error.empty()) {
        state.SkipWithError(("start-up: " + error).c_str());
        for (const std::string &name : {ratioName, menuMemoryName, everyMemoryName}) {
            figures::missing(name, error.substr(0, error.find('\n')));
        }
        return;
    }
    result.runs = int(menuRuns.size());
    result.menuMemory = memoryMedian(menuRuns, [](const auto &r) { return r.atFirstPaint; });
    result.bareMemory = memoryMedian(bareRuns, [](const auto &r) { return r.atFirstPaint; });
    result.everyScreenMemory = memoryMedian(everyRuns,
                                            [](const auto &r) { return r.withEveryScreen; });
    std::vector<double> everyMs;
    for (const startup::Run &run : everyRuns) {
        everyMs.push_back(run.everyScreenMs);
        result.screens = run.screens;
    }
    result.everyScreenMs = measure::median(everyMs);

    const double menu = result.menuSteps[kWholeRun];
    const double bare = result.bareSteps[kWholeRun];
    const double menuOverBare =
        measure::toMiB(result.menuMemory.peakKiB - result.bareMemory.peakKiB);
    const double everyOverBare = measure::toMiB(result.everyScreenMemory.peakKiB
                                                - result.bareMemory.peakKiB);
    state.counters["runs"] = result.runs;
    state.counters["menu_ms"] = menu;
    state.counters["bare_ms"] = bare;
    state.counters["vs_bare"] = menu / bare;
    state.counters["mem_over_bare_mib"] = menuOverBare;
    state.counters["every_over_bare_mib"] = everyOverBare;
    figures::record({ratioName, menu / bare, "x bare", kStartUpTarget[index], kStartUpFail[index]});
    figures::record({menuMemoryName, menuOverBare, "MiB", kMenuMemoryTargetMiB,
                     kMenuMemoryFailMiB});
    figures::record({everyMemoryName, everyOverBare, "MiB", kEveryScreenMemoryTargetMiB,
                     kEveryScreenMemoryFailMiB});
    startUpResults[platformName] = std::move(result);
}

// The steps of both children, medians in milliseconds, and their memory.
void printStartUp(const std::string &platform, const StartUpResult &result)
{
    static const char *const steps[] = {
        "exec, loading, static set-up", "QApplication to the platform",
        "rest of set-up, build, show",  "until the first paint",
        "first paint",                  "exit (painted to reaped)",
        "spawn to exit",
    };
    static_assert(std::size(steps) == startup::Run::StepCount + 1);
    std::printf("\nStart-up on %s, medians of %d runs each, in ms:\n",
                platformTitle(platform).c_str(), result.runs);
    std::printf("  %-34s %8s %8s\n", "", "menu", "bare");
    for (size_t step = 0; step < result.menuSteps.size(); ++step) {
        std::printf("  %-34s %8.2f %8.2f\n", steps[step], result.menuSteps[step],
                    result.bareSteps[step]);
    }
    std::printf("  %-34s %8.2f %8.2f\n", "peak memory at first paint, MiB",
                measure::toMiB(result.menuMemory.peakKiB),
                measure::toMiB(result.bareMemory.peakKiB));
    std::printf("  %-34s %8.2f %8.2f\n", "resident at first paint, MiB",
                measure::toMiB(result.menuMemory.residentKiB),
                measure::toMiB(result.bareMemory.residentKiB));
    std::printf("Then building every screen (%d) took %.1f ms (median of 3 fresh processes); peak "
                "memory %.2f MiB, %.2f MiB over the menu's first paint.\n",
                result.screens, result.everyScreenMs,
                measure::toMiB(result.everyScreenMemory.peakKiB),
                measure::toMiB(result.everyScreenMemory.peakKiB - result.menuMemory.peakKiB));
    if (!result.said.empty()) {
        std::printf("The children also wrote:\n");
        for (const std::string &line : result.said) {
            std::printf("  %s\n", line.c_str());
        }
    }
}

// --------------------------------------------------------------------------------------------
// Within this process

// Shows the menu and has it paint itself once; returns the milliseconds taken. The registry is
// torn down afterwards, outside the measured time.
double timeMenuFirstPaint()
{
    const auto start = Clock::now();
    auto registry = std::make_unique<ScreenRegistry>();
    declareScreens(*registry);
    registry->showScreen(form(2));
    QPixmap painted = registry->find(form(2))->grab();
    benchmark::DoNotOptimize(painted);
    const double ms = measure::msSince(start);
    registry.reset();
    return ms;
}

double timeBareFirstPaint(QSize size)
{
    const auto start = Clock::now();
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    window->show();
    QPixmap painted = window->grab();
    benchmark::DoNotOptimize(painted);
    const double ms = measure::msSince(start);
    window.reset();
    return ms;
}

const QSize kMenuSize(startup::kMenuWidth, startup::kMenuHeight);

void MenuFirstPaint(benchmark::State &state)
{
    double menuTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        const double menu = timeMenuFirstPaint();
        bareTotal += timeBareFirstPaint(kMenuSize);
        menuTotal += menu;
        state.SetIterationTime(menu / 1e3);
    }
    const double n = double(state.iterations());
    state.counters["menu_ms"] = menuTotal / n;
    state.counters["bare_ms"] = bareTotal / n;
    state.counters["vs_bare"] = menuTotal / bareTotal;
}

void BareWindowFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        state.SetIterationTime(timeBareFirstPaint(kMenuSize) / 1e3);
    }
}

void CreateEveryScreen(benchmark::State &state)
{
    int screens = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto registry = std::make_unique<ScreenRegistry>();
        declareScreens(*registry);
        state.ResumeTiming();
        screens = measure::createEveryScreen(*registry);
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    state.counters["screens"] = screens;
}

// Runs the event loop with nothing else to do for a while, in windows of a second (or less, for
// a shorter while); returns the CPU seconds per wall second of each window.
std::vector<double> idleCpuPerSecond(double seconds)
{
    auto runFor = [](double s) {
        QEventLoop loop;
        QTimer::singleShot(int(s * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // What the set-up left to the event loop (deletions, a window's first paint, which on the
    // offscreen platform comes through the event queue) is done first.
    runFor(kIdleSettleSeconds);
    std::vector<double> windows;
    for (double left = seconds; left > 1e-3; left -= 1) {
        const double cpuBefore = measure::cpuSeconds();
        const auto start = Clock::now();
        runFor(std::min(left, 1.0));
        const double wall = measure::msSince(start) / 1e3;
        windows.push_back((measure::cpuSeconds() - cpuBefore) / wall);
    }
    return windows;
}

// The argument is 0 with no screen, 1 with every exercise screen (the two hubs, every reading
// drill and matching board) built and hidden, and a stage of a timed test built and shown: a
// learner in a test after visiting every exercise. The stage is built last, so that its
// countdown runs all through the measurement.
void IdleCpu(benchmark::State &state)
{
    const bool withScreens = state.range(0) != 0;
    for (auto _ : state) {
        ScreenRegistry registry;
        declareScreens(registry);
        if (withScreens) {
            for (const QString &hub : {form(3), form(44)}) {
                registry.createScreen(hub);
            }
            for (const QString &file : {QStringLiteral("drills"), QStringLiteral("boards")}) {
                for (const QString &name : screendata::records(file).keys()) {
                    registry.createScreen(name);
                }
            }
            registry.showScreen(recordNames(QStringLiteral("stages")).value(0));
        }
        const auto start = Clock::now();
        const std::vector<double> windows = idleCpuPerSecond(options.idleSeconds);
        state.SetIterationTime(measure::msSince(start) / 1e3);
        // The median window: a burst of work elsewhere on a shared machine, which stretches
        // whatever runs meanwhile, sways one window, not the figure.
        const double load = measure::median(windows);
        state.counters["screens"] = double(registry.liveScreens().size());
        state.counters["cpu_ms_per_s"] = load * 1e3;
        state.counters["max_cpu_ms_per_s"] =
            *std::max_element(windows.begin(), windows.end()) * 1e3;
        if (withScreens) {
            figures::record({"idle CPU, every exercise screen and a stage", load * 100,
                             "% of a core", kIdleCpuTargetPercent, kIdleCpuFailPercent});
        }
    }
}

// --------------------------------------------------------------------------------------------

std::vector<std::string> split(const std::string &list)
{
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= list.size()) {
        const size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from) {
            parts.push_back(list.substr(from, comma - from));
        }
        from = comma + 1;
    }
    return parts;
}

// Takes the bench's own options out of the arguments; false on a malformed one.
bool takeOptions(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char *flag) -> std::optional<std::string> {
            if (arg.rfind(flag, 0) == 0) {
                return arg.substr(std::strlen(flag));
            }
            return std::nullopt;
        };
        if (const auto runs = value("--startup-runs=")) {
            options.startUpRuns = std::atoi(runs->c_str());
            if (options.startUpRuns < 1) {
                std::fprintf(stderr, "quillora_bench: --startup-runs needs a count of 1 or more\n");
                return false;
            }
        } else if (const auto platforms = value("--startup-platforms=")) {
            options.platforms = split(*platforms);
            for (const std::string &platform : options.platforms) {
                if (platform != "offscreen" && platform != "xcb") {
                    std::fprintf(stderr, "quillora_bench: unknown platform '%s' (offscreen, xcb)\n",
                                 platform.c_str());
                    return false;
                }
            }
        } else if (const auto display = value("--startup-display=")) {
            options.display = *display;
        } else if (arg == "--commands-fresh-memory") {
            options.freshMemory = true;
        } else if (const auto seconds = value("--idle-seconds=")) {
            options.idleSeconds = std::atof(seconds->c_str());
            if (options.idleSeconds <= 0 || options.idleSeconds > 15) {
                std::fprintf(stderr, "quillora_bench: --idle-seconds takes more than 0 and at "
                                     "most 15 (a stage lives 16)\n");
                return false;
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

void registerBenchmarks()
{
    for (const std::string &platform : options.platforms) {
        benchmark::RegisterBenchmark(("StartUp/" + platform).c_str(), StartUp, platform)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("MenuFirstPaint", MenuFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareWindowFirstPaint", BareWindowFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CreateEveryScreen", CreateEveryScreen)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IdleCpu", IdleCpu)
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    commands::registerBenchmarks(options.freshMemory);
}

QtMessageHandler qtMessages = nullptr;

// Qt's offscreen platform warns each time a message box sets its size limits; the commands open
// many message boxes, and the warning says nothing about them.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) {
        return;
    }
    qtMessages(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // A start-up child does only that, before anything else.
    if (const auto mode = startup::childMode(argc, argv)) {
        startup::runChild(*mode, argc, argv);
    }
    if (!takeOptions(argc, argv)) {
        return EXIT_FAILURE;
    }

    // No display is needed within this process: everything is painted offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtMessages = qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    toolkit::setUpApplication(app);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    virtualDisplay.reset();

    for (const auto &[platform, result] : startUpResults) {
        printStartUp(platform, result);
    }
    commands::recordFigures(kCommandTargetMs, kCommandFailMs);
    return figures::report() ? EXIT_SUCCESS : EXIT_FAILURE;
}
