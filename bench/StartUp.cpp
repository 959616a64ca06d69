#include "bench/StartUp.h"

#include "app/ScreenCatalogue.h"
#include "app/ScreenRegistry.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QWidget>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char **environ;

// app/main.cpp's main(), as bench/ProgramMain.cpp compiles it.
int quilloraProgramMain(int argc, char *argv[]);

namespace startup {
namespace {

constexpr char kChildFlag[] = "--startup-child=";
constexpr char kReportTag[] = "quillora-startup";
constexpr char kEveryTag[] = "quillora-every";
// A child that has not painted by then is stuck; the alarm ends it rather than hang the run.
constexpr unsigned kChildTimeoutSeconds = 20;

// Steady-clock nanoseconds; the clock is the system's monotonic one, shared by parent and child.
long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The child's moments, up to the first paint.
std::array<long long, Run::Exited> stamps{};
// The every-screen child's registry, whose screens it builds once the menu has painted.
ScreenRegistry *everyScreenRegistry = nullptr;

// Reports the moments and the memory on stdout for the parent and ends the process at once.
[[noreturn]] void reportAndExit()
{
    stamps[Run::Painted] = nowNs();
    const measure::Memory painted = measure::processMemory();
    std::printf("%s", kReportTag);
    for (long long stamp : stamps) {
        std::printf(" %lld", stamp);
    }
    std::printf(" %ld %ld\n", painted.residentKiB, painted.peakKiB);
    if (everyScreenRegistry) {
        const long long start = nowNs();
        const int screens = measure::createEveryScreen(*everyScreenRegistry);
        const long long built = nowNs();
        const measure::Memory every = measure::processMemory();
        std::printf("%s %d %lld %ld %ld\n", kEveryTag, screens, built - start, every.residentKiB,
                    every.peakKiB);
    }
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

// The path of an executable found on PATH, or an empty string.
std::string findOnPath(const char *name)
{
    const char *path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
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
            if (std::strcmp(mode, "every") == 0) {
                return Mode::EveryScreen;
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

    // The program takes no arguments; no child gets any.
    int argc = 1;
    char *args[] = {argv[0], nullptr};
    if (mode == Mode::Menu) {
        quilloraProgramMain(argc, args);
    } else if (mode == Mode::EveryScreen) {
        // The steps of app/main.cpp, with the registry where the child can reach it.
        QApplication app(argc, args);
        toolkit::setUpApplication(app);
        ScreenRegistry screens;
        declareScreens(screens);
        everyScreenRegistry = &screens;
        screens.showScreen(form(2));
        app.exec();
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

std::optional<Run> spawnChild(Mode mode, const Platform &platform, std::string &error)
{
    static const char *const modeNames[] = {"menu", "bare", "every"};
    std::string modeArg = std::string(kChildFlag) + modeNames[int(mode)];
    char name[] = "quillora_bench";
    char *childArgv[] = {name, modeArg.data(), nullptr};

    // The child's environment is the bench's, with the platform (and display) set.
    std::string platformVar = "QT_QPA_PLATFORM=" + platform.name;
    std::string displayVar = "DISPLAY=" + platform.display;
    std::vector<char *> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0
            && (platform.display.empty() || std::strncmp(*e, "DISPLAY=", 8) != 0)) {
            env.push_back(*e);
        }
    }
    env.push_back(platformVar.data());
    if (!platform.display.empty()) {
        env.push_back(displayVar.data());
    }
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
    std::string every;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(kReportTag, 0) == 0) {
            report = line;
        } else if (line.rfind(kEveryTag, 0) == 0) {
            every = line;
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
        in >> run.atFirstPaint.residentKiB >> run.atFirstPaint.peakKiB;
        if (!in) {
            error = "the child did not report its times";
        }
        if (mode == Mode::EveryScreen) {
            std::istringstream built(every);
            long long ns = 0;
            built >> tag >> run.screens >> ns >> run.withEveryScreen.residentKiB
                >> run.withEveryScreen.peakKiB;
            run.everyScreenMs = double(ns) / 1e6;
            if (!built) {
                error = "the child did not report building every screen";
            }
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

VirtualDisplay::~VirtualDisplay()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

bool VirtualDisplay::start(std::string &error)
{
    const std::string xvfb = findOnPath("Xvfb");
    if (xvfb.empty()) {
        error = "Xvfb is not installed (scripts/install-deps.sh installs it)";
        return false;
    }
    int numberPipe[2];
    if (pipe2(numberPipe, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(numberPipe[0]);
        close(numberPipe[1]);
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec. The server goes when the bench goes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(127);
        }
        // Its output goes nowhere, so that it holds no pipe of whoever runs the bench.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // Xvfb writes the number of the display it took to descriptor 3.
        if (numberPipe[1] == 3) {
            fcntl(3, F_SETFD, 0);
        } else {
            dup2(numberPipe[1], 3);
        }
        const char *args[] = {"Xvfb",   "-displayfd",   "3",       "-screen", "0",
                              "1280x1024x24", "-nolisten", "tcp", nullptr};
        execv(xvfb.c_str(), const_cast<char *const *>(args));
        _exit(127);
    }
    m_pid = pid;
    close(numberPipe[1]);

    std::string number;
    pollfd readable{numberPipe[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0) {
            break;
        }
        char buffer[32];
        const ssize_t n = read(numberPipe[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, size_t(n));
    }
    close(numberPipe[0]);
    if (number.find('\n') == std::string::npos || std::atoi(number.c_str()) < 0) {
        error = "Xvfb did not report a display";
        return false;
    }
    m_display = ":" + std::to_string(std::atoi(number.c_str()));
    return true;
}

} // namespace startup
