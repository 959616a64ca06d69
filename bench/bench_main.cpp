// Quillora's benchmarks, on Qt's offscreen platform:
//  - StartUp: from spawning a process to its first painted window, the program's main menu against
//    a bare window of the same size, each a fresh child process (counter vs_bare; the aim is 1.5
//    at most, and the run fails above 3);
//  - MenuFirstPaint: within this process, where Qt and the fonts are already up, a fresh registry
//    to the main menu shown and painted, against a bare window of the same size shown and painted
//    the same way (counter vs_bare);
//  - CreateEveryScreen: building every screen the program has, with the memory it takes;
//  - IdleTimers: the CPU time the built screens' timers use per second while nothing else happens.
#include "bench/StartUp.h"

#include "app/ScreenCatalogue.h"
#include "app/ScreenRegistry.h"
#include "toolkit/Application.h"
#include "toolkit/Picture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// What the first use in a fresh process costs, measured once before the benchmarks run: the
// menu's pictures are decoded then, and every screen's memory is new.
struct ColdStart
{
    double menuSeconds = 0;
    long menuResident = 0;
    double everyScreenSeconds = 0;
    long everyScreenResident = 0;
    int screens = 0;
};
ColdStart cold;
double lastMenuRatio = 0;

// Start-up: how many runs of each child, and the platform they use (--startup-runs=,
// --startup-platform=).
struct StartUpOptions
{
    int runs = 30;
    std::string platform = "offscreen";
};
StartUpOptions startUpOptions;

// Above this the run fails; the aim is 1.5, but timings on shared machines wander too much to fail
// on that.
constexpr double kStartUpFailRatio = 3.0;

// Medians of each step's duration over the runs, then of the whole run, spawn to exit.
using StepMedians = std::array<double, startup::Run::StepCount + 1>;
constexpr size_t kWholeRun = startup::Run::StepCount;

struct StartUpResult
{
    bool measured = false;
    bool failed = false;
    StepMedians menuSteps{};
    StepMedians bareSteps{};
    double ratio = 0;
    // What the children wrote besides their reports, each line once.
    std::set<std::string> said;
};
StartUpResult startUpResult;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Resident set size in bytes, from /proc/self/statm.
long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &tv) { return double(tv.tv_sec) + tv.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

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
        medians[step] = startup::median(durations);
    }
    return medians;
}

void StartUp(benchmark::State &state)
{
    using startup::Mode;
    std::vector<startup::Run> menuRuns;
    std::vector<startup::Run> bareRuns;
    for (auto _ : state) {
        std::string error;
        // The first pair is not counted: it brings the files into the page cache. The order
        // alternates, so that neither mode always follows the other.
        for (int i = -1; i < startUpOptions.runs && error.empty(); ++i) {
            const bool menuFirst = i % 2 == 0;
            for (Mode mode : {menuFirst ? Mode::Menu : Mode::Bare,
                              menuFirst ? Mode::Bare : Mode::Menu}) {
                const auto run = startup::spawnChild(mode, startUpOptions.platform, error);
                if (!run) {
                    break;
                }
                startUpResult.said.insert(run->said.begin(), run->said.end());
                if (i >= 0) {
                    (mode == Mode::Menu ? menuRuns : bareRuns).push_back(*run);
                }
            }
        }
        if (!error.empty()) {
            startUpResult.failed = true;
            state.SkipWithError(("start-up child: " + error).c_str());
            break;
        }
        startUpResult.menuSteps = stepMedians(menuRuns);
        startUpResult.bareSteps = stepMedians(bareRuns);
        state.SetIterationTime(startUpResult.menuSteps[kWholeRun] / 1e3);
    }
    if (startUpResult.failed) {
        return;
    }
    const double menu = startUpResult.menuSteps[kWholeRun];
    const double bare = startUpResult.bareSteps[kWholeRun];
    startUpResult.measured = true;
    startUpResult.ratio = menu / bare;
    state.counters["runs"] = double(menuRuns.size());
    state.counters["menu_ms"] = menu;
    state.counters["bare_ms"] = bare;
    state.counters["vs_bare"] = startUpResult.ratio;
}
BENCHMARK(StartUp)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The steps of both children, medians in milliseconds.
void printStartUp()
{
    static const char *const steps[] = {
        "exec, loading, static set-up", "QApplication to the platform",
        "rest of set-up, build, show",  "until the first paint",
        "first paint",                  "exit (painted to reaped)",
        "spawn to exit",
    };
    static_assert(std::size(steps) == startup::Run::StepCount + 1);
    std::printf("\nStart-up on the %s platform, medians of %d runs each, in ms:\n",
                startUpOptions.platform.c_str(), startUpOptions.runs);
    std::printf("  %-30s %8s %8s\n", "", "menu", "bare");
    const auto &menu = startUpResult.menuSteps;
    const auto &bare = startUpResult.bareSteps;
    for (size_t step = 0; step < menu.size(); ++step) {
        std::printf("  %-30s %8.2f %8.2f\n", steps[step], menu[step], bare[step]);
    }
    std::printf("The menu starts in %.2f times the time of a bare window (aim: 1.5 at most).\n",
                startUpResult.ratio);
    if (!startUpResult.said.empty()) {
        std::printf("The children also wrote:\n");
        for (const std::string &line : startUpResult.said) {
            std::printf("  %s\n", line.c_str());
        }
    }
}

// Shows the menu and has it paint itself once; returns the seconds taken. The registry is torn
// down afterwards, outside the measured time.
double timeMenuFirstPaint()
{
    const auto start = Clock::now();
    auto registry = std::make_unique<ScreenRegistry>();
    declareScreens(*registry);
    registry->showScreen(form(2));
    QPixmap painted = registry->find(form(2))->grab();
    benchmark::DoNotOptimize(painted);
    const double seconds = secondsSince(start);
    registry.reset();
    return seconds;
}

double timeBareFirstPaint(QSize size)
{
    const auto start = Clock::now();
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    window->show();
    QPixmap painted = window->grab();
    benchmark::DoNotOptimize(painted);
    const double seconds = secondsSince(start);
    window.reset();
    return seconds;
}

void MenuFirstPaint(benchmark::State &state)
{
    const QSize size(414, 237);
    double menuTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        const double menu = timeMenuFirstPaint();
        bareTotal += timeBareFirstPaint(size);
        menuTotal += menu;
        state.SetIterationTime(menu);
    }
    const double n = double(state.iterations());
    const double ratio = menuTotal / bareTotal;
    state.counters["cold_ms"] = cold.menuSeconds * 1e3;
    state.counters["cold_rss_kib"] = double(cold.menuResident) / 1024;
    state.counters["menu_ms"] = menuTotal / n * 1e3;
    state.counters["bare_ms"] = bareTotal / n * 1e3;
    state.counters["vs_bare"] = ratio;
    lastMenuRatio = ratio;
}
BENCHMARK(MenuFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BareWindowFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        state.SetIterationTime(timeBareFirstPaint(QSize(414, 237)));
    }
}
BENCHMARK(BareWindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// Builds every screen that stands into the registry; returns how many.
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

void CreateEveryScreen(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto registry = std::make_unique<ScreenRegistry>();
        declareScreens(*registry);
        state.ResumeTiming();
        benchmark::DoNotOptimize(createEveryScreen(*registry));
        state.PauseTiming();
        registry.reset();
        state.ResumeTiming();
    }
    state.counters["screens"] = cold.screens;
    state.counters["cold_ms"] = cold.everyScreenSeconds * 1e3;
    state.counters["cold_rss_kib"] = double(cold.everyScreenResident) / 1024;
}
BENCHMARK(CreateEveryScreen)->Unit(benchmark::kMillisecond);

// Runs the event loop with nothing else to do for a while; returns CPU seconds per wall second.
double idleCpuPerSecond(int idleMs)
{
    // What earlier work left queued (deferred deletions, posted updates) is handled first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QEventLoop loop;
    QTimer::singleShot(idleMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    loop.exec();
    const double wall = secondsSince(start);
    return (cpuSeconds() - cpuBefore) / wall;
}

// The argument is 1 with every screen built (the menu shown, as at start), 0 with none.
void IdleTimers(benchmark::State &state)
{
    const bool withScreens = state.range(0) != 0;
    for (auto _ : state) {
        ScreenRegistry registry;
        declareScreens(registry);
        if (withScreens) {
            createEveryScreen(registry);
            registry.showScreen(form(2));
        }
        const auto start = Clock::now();
        const double load = idleCpuPerSecond(2000);
        state.SetIterationTime(secondsSince(start));
        state.counters["screens"] = double(registry.liveScreens().size());
        state.counters["cpu_ms_per_s"] = load * 1e3;
    }
}
BENCHMARK(IdleTimers)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(
    benchmark::kMillisecond);

void measureColdStart()
{
    const long start = residentBytes();
    cold.menuSeconds = timeMenuFirstPaint();
    cold.menuResident = residentBytes() - start;

    ScreenRegistry registry;
    declareScreens(registry);
    const long before = residentBytes();
    const auto begin = Clock::now();
    cold.screens = createEveryScreen(registry);
    cold.everyScreenSeconds = secondsSince(begin);
    cold.everyScreenResident = residentBytes() - before;
}

// Takes the start-up options out of the arguments; false on a malformed one.
bool takeStartUpOptions(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--startup-runs=", 0) == 0) {
            startUpOptions.runs = std::atoi(arg.c_str() + std::strlen("--startup-runs="));
            if (startUpOptions.runs < 1) {
                std::fprintf(stderr, "quillora_bench: --startup-runs needs a count of 1 or more\n");
                return false;
            }
        } else if (arg.rfind("--startup-platform=", 0) == 0) {
            startUpOptions.platform = arg.substr(std::strlen("--startup-platform="));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // A start-up child does only that, before anything else.
    if (const auto mode = startup::childMode(argc, argv)) {
        startup::runChild(*mode, argc, argv);
    }
    if (!takeStartUpOptions(argc, argv)) {
        return EXIT_FAILURE;
    }

    // No display is needed: everything is painted offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    toolkit::setUpApplication(app);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    measureColdStart();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (startUpResult.measured) {
        printStartUp();
    }
    if (lastMenuRatio > 1.5) {
        std::printf("note: within one process, showing and painting the menu takes %.2f times as "
                    "long as a bare window of its size; start-up as a whole is StartUp's\n",
                    lastMenuRatio);
    }
    if (startUpResult.failed) {
        return EXIT_FAILURE;
    }
    if (startUpResult.measured && startUpResult.ratio > kStartUpFailRatio) {
        std::fprintf(stderr,
                     "quillora_bench: the menu starts in %.2f times the time of a bare window, "
                     "more than %.0f\n",
                     startUpResult.ratio, kStartUpFailRatio);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
