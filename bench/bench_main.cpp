// Quillora's benchmarks, on Qt's offscreen platform:
//  - MenuFirstPaint: from nothing to the main menu shown and painted, against a bare window of
//    the same size shown and painted the same way (counter vs_bare; the menu should stay within
//    1.5 times the bare window);
//  - CreateEveryScreen: building every screen the program has, with the memory it takes;
//  - IdleTimers: the CPU time the built screens' timers use per second while nothing else happens.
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
#include <fstream>
#include <memory>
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

} // namespace

int main(int argc, char **argv)
{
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
    if (lastMenuRatio > 1.5) {
        std::printf("note: showing and painting the menu takes %.2f times as long as a bare window "
                    "of its size (the aim is 1.5 at most)\n",
                    lastMenuRatio);
    }
    return EXIT_SUCCESS;
}
