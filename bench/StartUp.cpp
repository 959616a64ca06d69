#include "bench/StartUp.h"

#include <QApplication>
#include <QWidget>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>

extern char **environ;

// app/main.cpp's main(), as bench/ProgramMain.cpp compiles it.
int quilloraProgramMain(int argc, char *argv[]);

namespace startup {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kChildFlag[] = "--startup-child=";
constexpr char kReportTag[] = "quillora-startup";
// A child that has not painted by then is stuck; the alarm ends it rather than hang the run.
constexpr unsigned kChildTimeoutSeconds = 20;

// Steady-clock nanoseconds; the clock is the system's monotonic one, shared by parent and child.
long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// The child's moments, up to the first paint.
std::array<long long, Run::Exited> stamps{};

// Reports the moments on stdout for the parent and ends the process at once.
[[noreturn]] void reportAndExit()
{
    stamps[Run::Painted] = nowNs();
    std::printf("%s", kReportTag);
    for (long long stamp : stamps) {
        std::printf(" %lld", stamp);
    }
    std::printf("\n");
    std::fflush(stdout);
    _exit(0);
}

// Notes the first show and the first paint of a top-level window; once that paint has been done
// and flushed, the process reports and ends.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow()) {
            return false;
        }
        if (event->type() == QEvent::Show && stamps[Run::Shown] == 0) {
            stamps[Run::Shown] = nowNs();
        } else if (event->type() == QEvent::Paint && stamps[Run::Painting] == 0) {
            stamps[Run::Painting] = nowNs();
            // Queued: it runs when control is back in the event loop, the paint flushed.
            QMetaObject::invokeMethod(qApp, [] { reportAndExit(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

// Runs from inside the QApplication constructor, whoever constructs it.
void watchFirstPaint()
{
    stamps[Run::Platform] = nowNs();
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

std::optional<Mode> childMode(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kChildFlag, sizeof kChildFlag - 1) == 0) {
            const char *mode = argv[i] + sizeof kChildFlag - 1;
            if (std::strcmp(mode, "menu") == 0) {
                return Mode::Menu;
            }
            if (std::strcmp(mode, "bare") == 0) {
                return Mode::Bare;
            }
            std::fprintf(stderr, "quillora_bench: unknown start-up mode '%s'\n", mode);
            _exit(2);
        }
    }
    return std::nullopt;
}

void runChild(Mode mode, int, char **argv)
{
    stamps[Run::Main] = nowNs();
    alarm(kChildTimeoutSeconds);
    qAddPreRoutine(watchFirstPaint);

    // The program takes no arguments; neither child gets any.
    int argc = 1;
    char *args[] = {argv[0], nullptr};
    if (mode == Mode::Menu) {
        quilloraProgramMain(argc, args);
    } else {
        QApplication app(argc, args);
        QWidget window;
        window.resize(kMenuWidth, kMenuHeight);
        window.show();
        app.exec();
    }
    std::fputs("quillora_bench: the start-up child ended before its window painted\n", stderr);
    _exit(3);
}

std::optional<Run> spawnChild(Mode mode, const std::string &platform, std::string &error)
{
    std::string modeArg = std::string(kChildFlag) + (mode == Mode::Menu ? "menu" : "bare");
    char name[] = "quillora_bench";
    char *childArgv[] = {name, modeArg.data(), nullptr};

    std::string platformVar = "QT_QPA_PLATFORM=" + platform;
    std::vector<char *> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) {
            env.push_back(*e);
        }
    }
    env.push_back(platformVar.data());
    env.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both outputs come to the parent: the report, and whatever Qt or the program says.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);

    const long long start = nowNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, childArgv,
                                    env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        error = std::string("spawn: ") + std::strerror(spawned);
        return std::nullopt;
    }

    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, size_t(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const long long end = nowNs();

    Run run;
    std::string report;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kReportTag, 0) == 0) {
            report = line;
        } else if (!line.empty()) {
            run.said.push_back(line);
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = WIFEXITED(status) ? "the child exited with " + std::to_string(WEXITSTATUS(status))
                                  : "the child died of signal " + std::to_string(WTERMSIG(status));
    } else {
        std::istringstream in(report);
        std::string tag;
        in >> tag;
        for (size_t step = 0; step < Run::Exited; ++step) {
            long long stamp = 0;
            in >> stamp;
            run.at[step] = double(stamp - start) / 1e6;
        }
        if (!in) {
            error = "the child did not report its times";
        }
    }
    if (!error.empty()) {
        for (const std::string &line : run.said) {
            error += "\n  " + line;
        }
        return std::nullopt;
    }
    run.at[Run::Exited] = double(end - start) / 1e6;
    return run;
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

} // namespace startup
