#include "bench/Commands.h"

#include "bench/Figures.h"
#include "bench/Measure.h"
#include "screens/common/Elements.h"
#include "screens/common/ScreenData.h"
#include "screens/drill/ReadingDrill.h"
#include "screens/menu/CourseHub.h"
#include "screens/test/TestStage.h"
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace commands {
namespace {

using measure::Clock;

// What one run of a command took, in milliseconds from the learner's action: until its handler
// returned and what it discarded was deleted, and until the windows it showed or changed had
// painted. For a command that opens a message box, the time the box stays open is not counted.
struct Sample
{
    double handlerMs = 0;
    double paintedMs = 0;
};

struct Samples
{
    std::vector<double> handler;
    std::vector<double> painted;
};

// Every sample of the process by figure name, in the order the figures were first measured.
std::vector<std::pair<std::string, Samples>> allSamples;

Samples &samplesOf(const std::string &name)
{
    for (auto &[figure, samples] : allSamples) {
        if (figure == name) {
            return samples;
        }
    }
    allSamples.emplace_back(name, Samples{});
    return allSamples.back().second;
}

// Notes the paints of top-level windows, and when a message box opens and closes.
class Watcher : public QObject
{
public:
    std::optional<Clock::time_point> boxOpened;
    std::optional<Clock::time_point> boxClosed;
    int paints = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            ++paints;
        }
        if (qobject_cast<QMessageBox *>(watched)) {
            if (event->type() == QEvent::Show) {
                boxOpened = Clock::now();
            } else if (event->type() == QEvent::Hide) {
                boxClosed = Clock::now();
            }
        }
        return false;
    }
};

// Lets the event loop do what a command leaves to it: painting the windows it showed or changed.
// Changes are painted at the update request they posted; on the offscreen platform a window
// shown is exposed, and so painted, through the queue of window-system events.
void paintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Hides whatever is shown, lets the named screens go, then shows the first of them afresh and
// lets it paint: the state in which a learner comes to a screen.
void showFresh(ScreenDriver &driver, const QString &shown, const QStringList &alsoDiscarded = {})
{
    ScreenRegistry &registry = driver.registry();
    driver.deliver([&] {
        for (const QString &name : registry.visibleScreens()) {
            registry.hideScreen(name);
        }
        registry.discardScreen(shown);
        for (const QString &name : alsoDiscarded) {
            registry.discardScreen(name);
        }
    });
    driver.deliver([&] { registry.showScreen(shown); });
    paintPending();
}

// The hidden shapes that are a screen's shuffle flags, first and second, as its design places
// them.
struct FlagShapes
{
    QString first;
    QString second;
};

// Turns the flags to the state wanted by ticks of their own timers. A flag is read first: on a
// slow machine a real tick may have come since the screen was built.
void setFlags(ScreenDriver &driver, const QString &screen, const FlagShapes &flags, bool first,
              bool second)
{
    if (driver.isShown(screen, flags.first) != first) {
        driver.fireTimer(screen, QStringLiteral("Timer1"));
    }
    if (driver.isShown(screen, flags.second) != second) {
        driver.fireTimer(screen, QStringLiteral("Timer2"));
    }
}

// Nothing when the expected screen is the one on view; otherwise what the command showed.
QString expectShown(ScreenDriver &driver, const QString &expected, const QString &command)
{
    const QString shown = driver.visibleScreens().join(QLatin1Char(' '));
    return shown == expected ? QString()
                             : QStringLiteral("%1 showed %2, not %3").arg(command, shown, expected);
}

// One command: brought about untimed, given and timed, then checked untimed.
class Command
{
public:
    virtual ~Command() = default;
    virtual void prepare(ScreenDriver &driver) = 0;
    virtual void act(ScreenDriver &driver) = 0;
    // Empty when the command did what the learner expects of it, or else what went wrong.
    virtual QString check(ScreenDriver &driver) = 0;
};

// "try again" on an exercise whose flags pick a sister: the sister is built and shown, the
// exercise cleared and hidden.
class TryAgain : public Command
{
public:
    // The first screen of the data file whose records match, with its first row that leads to a
    // sister.
    TryAgain(const QString &file, int cells)
    {
        for (const QString &name : recordNames(file)) {
            const QJsonObject record = screendata::record(file, name);
            if (cells && record.value(QStringLiteral("key")).toArray().size() != cells) {
                continue;
            }
            for (const elements::TryAgainRow &row : elements::parseTryAgain(
                     screendata::strings(record.value(QStringLiteral("tryAgain"))))) {
                if (!row.target.isEmpty()) {
                    m_screen = name;
                    m_row = row;
                    if (file == QLatin1String("boards")) {
                        m_flags = {QStringLiteral("Shape98"), QStringLiteral("Shape99")};
                    } else if (cells == 25) {
                        m_flags = {QStringLiteral("Shape56"), QStringLiteral("Shape57")};
                    } else {
                        m_flags = {QStringLiteral("Shape35"), QStringLiteral("Shape34")};
                    }
                    return;
                }
            }
        }
    }

    void prepare(ScreenDriver &driver) override
    {
        showFresh(driver, m_screen, {m_row.target});
        setFlags(driver, m_screen, m_flags, m_row.firstFlag, m_row.secondFlag);
    }
    void act(ScreenDriver &driver) override { driver.click(m_screen, QStringLiteral("Command2")); }
    QString check(ScreenDriver &driver) override
    {
        return expectShown(driver, m_row.target, QStringLiteral("try again on ") + m_screen);
    }

private:
    QString m_screen;
    elements::TryAgainRow m_row{false, false, {}};
    FlagShapes m_flags;
};

// "Start" on a hub with the tileset "all" and the reading direction chosen: the 25-cell drill
// that the flags pick is built and shown, the hub hidden.
class StartOnHub : public Command
{
public:
    explicit StartOnHub(const QString &hub)
        : m_hub(hub)
    {
        const QJsonObject record = screendata::record(QStringLiteral("hubs"), hub);
        for (const CourseRow &row :
             courseTable(record.value(QStringLiteral("firstDrill")).toInt(),
                         record.value(QStringLiteral("firstBoard")).toInt())) {
            if (row.tileset == 5 && row.direction == 1) {
                m_row = row;
                break;
            }
        }
    }

    void prepare(ScreenDriver &driver) override
    {
        showFresh(driver, m_hub, {m_row.target});
        driver.click(m_hub, QStringLiteral("Option%1").arg(m_row.tileset));
        driver.click(m_hub, QStringLiteral("Label3"));
        setFlags(driver, m_hub, {QStringLiteral("Shape3"), QStringLiteral("Shape4")},
                 m_row.firstFlag, m_row.secondFlag);
    }
    void act(ScreenDriver &driver) override { driver.click(m_hub, QStringLiteral("Command1")); }
    QString check(ScreenDriver &driver) override
    {
        return expectShown(driver, m_row.target, QStringLiteral("Start on ") + m_hub);
    }

private:
    QString m_hub;
    CourseRow m_row{};
};

// "Check" on a 25-cell drill with every other answer right: each cell turns green or red.
class CheckDrill : public Command
{
public:
    CheckDrill()
    {
        for (const QString &name : recordNames(QStringLiteral("drills"))) {
            const QJsonObject record = screendata::record(QStringLiteral("drills"), name);
            if (record.value(QStringLiteral("key")).toArray().size() == kCells) {
                m_drill = name;
                m_key = screendata::strings(record.value(QStringLiteral("key")));
                break;
            }
        }
    }

    void prepare(ScreenDriver &driver) override
    {
        showFresh(driver, m_drill);
        for (int k = 1; k <= kCells; ++k) {
            driver.type(m_drill, QStringLiteral("Text%1").arg(k),
                        k % 2 ? m_key[k - 1] : QStringLiteral("xx"));
        }
    }
    void act(ScreenDriver &driver) override { driver.click(m_drill, QStringLiteral("Command1")); }
    QString check(ScreenDriver &driver) override
    {
        int right = 0;
        int wrong = 0;
        for (int k = 1; k <= kCells; ++k) {
            right += driver.isShown(m_drill, ReadingDrill::rightMarkerName(kCells, k));
            wrong += driver.isShown(m_drill, ReadingDrill::wrongMarkerName(kCells, k));
        }
        return right == 13 && wrong == 12 ? QString()
                                          : QStringLiteral("Check on %1 marked %2 right, %3 wrong")
                                                .arg(m_drill)
                                                .arg(right)
                                                .arg(wrong);
    }

private:
    static constexpr int kCells = 25;
    QString m_drill;
    QStringList m_key;
};

QString firstStage()
{
    return recordNames(QStringLiteral("stages")).value(0);
}

// One tick of a stage's countdown: the display shows the next number. Each run takes the next
// tick of a stage on view, and a fresh stage follows the fifteenth.
class CountdownTick : public Command
{
public:
    void prepare(ScreenDriver &driver) override
    {
        // A tick the stage's own timer already gave (on a very slow run) cannot be given again.
        if (m_tick == 0 || m_tick > 15
            || !driver.screen(m_stage).timer(QStringLiteral("Timer%1").arg(m_tick))->isEnabled()) {
            showFresh(driver, m_stage);
            m_tick = 1;
        }
    }
    void act(ScreenDriver &driver) override
    {
        driver.fireTimer(m_stage, QStringLiteral("Timer%1").arg(m_tick));
    }
    QString check(ScreenDriver &driver) override
    {
        const auto &window = driver.screen(m_stage);
        const auto &display = window.get<toolkit::Image>(QStringLiteral("Image18"));
        const auto &number = window.get<toolkit::Image>(QStringLiteral("Image%1").arg(18 - m_tick));
        const int tick = m_tick++;
        return elements::samePicture(display, number)
                   ? QString()
                   : QStringLiteral("tick %1 of %2 did not show its number").arg(tick).arg(m_stage);
    }

private:
    QString m_stage = firstStage();
    int m_tick = 0;
};

// The end of a stage answered right: the check, the stage's message (answered for the learner),
// then the stage gone and the next one built and shown.
class FinishStage : public Command
{
public:
    void prepare(ScreenDriver &driver) override
    {
        showFresh(driver, m_stage, {m_data.next});
        for (int row = 1; row <= 3; ++row) {
            driver.click(m_stage, QStringLiteral("Image%1").arg(m_data.answerKey.value(row - 1)));
            driver.click(m_stage, QStringLiteral("Image%1").arg(18 + row));
            driver.type(m_stage, QStringLiteral("Text%1").arg(row), m_data.readings.value(row - 1));
        }
        driver.messages.clear();
    }
    void act(ScreenDriver &driver) override
    {
        driver.fireTimer(m_stage, QStringLiteral("Timer16"));
    }
    QString check(ScreenDriver &driver) override
    {
        if (driver.messages != QStringList{m_data.passMessage}) {
            return QStringLiteral("the end of %1 said %2")
                .arg(m_stage, driver.messages.join(QLatin1Char('|')));
        }
        return expectShown(driver, m_data.next, QStringLiteral("the end of ") + m_stage);
    }

private:
    QString m_stage = firstStage();
    StageData m_data = StageData::fromRecord(screendata::record(QStringLiteral("stages"), m_stage));
};

// Runs a command as often as the benchmark asks, each time brought about afresh. The first
// sample of the process is the command's first in a fresh program: the pictures it shows are
// decoded then.
void run(benchmark::State &state, Command &command, const std::string &name,
         const std::string &afterMessage, bool freshMemory)
{
    ScreenDriver driver;
    Watcher watcher;
    qApp->installEventFilter(&watcher);
    Samples &samples = samplesOf(name);
    std::vector<double> handler;
    for (auto _ : state) {
        command.prepare(driver);
        if (freshMemory) {
            // On the offscreen platform a window draws into memory from malloc, which the screens
            // discarded by earlier runs left free; on X it draws into a shared-memory segment of
            // its own, whose pages its first paint touches for the first time.
            malloc_trim(0);
        }
        watcher.boxOpened.reset();
        watcher.boxClosed.reset();
        watcher.paints = 0;
        const auto start = Clock::now();
        command.act(driver);
        const auto handled = Clock::now();
        paintPending();
        const auto painted = Clock::now();

        QString problem = command.check(driver);
        if (problem.isEmpty() && watcher.paints == 0) {
            problem = QStringLiteral("nothing painted");
        }
        if (!problem.isEmpty()) {
            state.SkipWithError(problem.toStdString().c_str());
            break;
        }
        auto ms = [](Clock::time_point from, Clock::time_point to) {
            return std::chrono::duration<double, std::milli>(to - from).count();
        };
        Sample sample{ms(start, handled), ms(start, painted)};
        if (!afterMessage.empty()) {
            if (!watcher.boxOpened || !watcher.boxClosed) {
                state.SkipWithError("no message box opened");
                break;
            }
            // Up to the box opening; the box's own paint is not the command's.
            sample = {ms(start, *watcher.boxOpened), ms(start, *watcher.boxOpened)};
            Samples &after = samplesOf(afterMessage);
            after.handler.push_back(ms(*watcher.boxClosed, handled));
            after.painted.push_back(ms(*watcher.boxClosed, painted));
        }
        samples.handler.push_back(sample.handlerMs);
        samples.painted.push_back(sample.paintedMs);
        handler.push_back(sample.handlerMs);
        state.SetIterationTime(sample.paintedMs / 1e3);
    }
    qApp->removeEventFilter(&watcher);
    state.counters["handler_ms"] = measure::median(handler);
    state.counters["first_ms"] = samples.painted.empty() ? 0 : samples.painted.front();
}

bool freshMemory = false;

template<typename T, typename... Args>
void add(const char *benchmarkName, const std::string &figure, const std::string &afterMessage,
         Args... args)
{
    benchmark::RegisterBenchmark(benchmarkName,
                                 [=](benchmark::State &state) {
                                     T command(args...);
                                     run(state, command, figure, afterMessage, freshMemory);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void registerBenchmarks(bool fresh)
{
    freshMemory = fresh;
    add<TryAgain>("Command/TryAgainDrill", "try again to a sister (25-cell drill)", {},
                  QStringLiteral("drills"), 25);
    add<TryAgain>("Command/TryAgainBoard", "try again to a sister (matching board)", {},
                  QStringLiteral("boards"), 0);
    add<StartOnHub>("Command/StartOnHub", "Start on a hub (to a 25-cell drill)", {},
                    QStringLiteral("Form3"));
    add<CheckDrill>("Command/Check25", "Check on a 25-cell drill", {});
    add<CountdownTick>("Command/CountdownTick", "a countdown tick", {});
    add<FinishStage>("Command/FinishStage", "FinishStage up to its message",
                     "FinishStage from OK to the next stage");
}

void recordFigures(double targetMs, double failAboveMs)
{
    std::printf("\nCommands, in ms from the learner's action (medians; the first of the process "
                "in brackets)%s:\n",
                freshMemory ? ", each on fresh memory" : "");
    std::printf("  %-44s %10s %10s %10s\n", "", "handled", "painted", "(first)");
    for (const auto &[name, samples] : allSamples) {
        if (samples.painted.empty()) {
            figures::missing("command: " + name, "not measured (see its benchmark's error)");
            continue;
        }
        const double painted = measure::median(samples.painted);
        std::printf("  %-44s %10.3f %10.3f %10.3f\n", name.c_str(),
                    measure::median(samples.handler), painted, samples.painted.front());
        figures::record({"command: " + name, painted, "ms to painted", targetMs, failAboveMs});
    }
}

} // namespace commands
