// Start-up benchmark: the client beside two yardsticks, a bare window and a minimal Qt Widgets
// program.
//
// Every program is started with --exit-on-first-frame, which makes it exit with status 0 right
// after its main window has painted its first frame; the client is also started with
// --exit-on-first-usable-screen, which makes it exit once the screen that follows the welcome
// (the introduction, as every run has a fresh store) has painted. The runner times fork/exec to
// exit on the monotonic clock and reads the child's peak resident set (ru_maxrss) from wait4().
// Runs alternate between the four measures, forwards then backwards (ABBA order), on each Qt
// platform: offscreen, and xcb on an Xvfb server that the runner starts for the run and stops
// after.
//
// Prints median, p90 and worst per measure and platform, each against the bare window, and
// PASS/FAIL lines for the targets (the client's first frame within 1.3x the bare window's time;
// its first usable screen's peak memory within 10 MB of the bare window's). Exits 0 whatever the
// figures; non-zero only when something could not run (missing binary, Xvfb, a run that failed).

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

#ifndef STARTUP_DEFAULT_CLIENT
#define STARTUP_DEFAULT_CLIENT "build/app/orvotally"
#endif
#ifndef STARTUP_DEFAULT_BARE
#define STARTUP_DEFAULT_BARE "startup_bare_app"
#endif
#ifndef STARTUP_DEFAULT_MINIMAL
#define STARTUP_DEFAULT_MINIMAL "startup_minimal_app"
#endif

namespace {

constexpr double kTimeRatioTarget = 1.3;
constexpr double kMemoryDeltaTargetMB = 10.0; // decimal megabytes (10,000,000 bytes)

// What is measured: each program with the flag that makes it quit at the moment timed.
struct Measure {
    const char *name;
    bool isClient;
    const char *exitFlag;
};
enum MeasureIndex { Bare, Minimal, ClientFirstFrame, ClientUsable, MeasureCount };
const Measure kMeasures[MeasureCount] = {
    {"bare", false, "--exit-on-first-frame"},
    {"minimal", false, "--exit-on-first-frame"},
    {"client frame", true, "--exit-on-first-frame"},
    {"client usable", true, "--exit-on-first-usable-screen"},
};

// What the signal handler must stop if the runner is interrupted.
volatile sig_atomic_t g_xvfbPid = 0;
volatile sig_atomic_t g_childPgid = 0;

void onTerminate(int sig)
{
    if (g_childPgid > 0)
        kill(-g_childPgid, SIGKILL);
    if (g_xvfbPid > 0)
        kill(g_xvfbPid, SIGTERM);
    _exit(128 + sig);
}

// argv/envp for execve(), built before fork() so the child only makes system calls.
class CStrings {
public:
    explicit CStrings(std::vector<std::string> items) : items_(std::move(items))
    {
        for (auto &s : items_)
            ptrs_.push_back(s.data());
        ptrs_.push_back(nullptr);
    }
    char *const *data() { return ptrs_.data(); }

private:
    std::vector<std::string> items_;
    std::vector<char *> ptrs_;
};

std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>> &changes)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('='));
        if (!changes.count(key))
            env.push_back(entry);
    }
    for (const auto &[key, value] : changes) {
        if (value)
            env.push_back(key + "=" + *value);
    }
    return env;
}

std::string tailOf(const QString &path, int maxLines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = f.readAll().trimmed();
    if (text.isEmpty())
        return {};
    const QList<QByteArray> lines = text.split('\n');
    std::string out;
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - maxLines); i < lines.size(); ++i)
        out += "    | " + lines[i].toStdString() + "\n";
    return out;
}

struct Sample {
    double ms = 0;
    long maxRssKiB = 0;
};

struct RunOutcome {
    bool ok = false;
    Sample sample;
    std::string error; // why the run failed, with the tail of its output
    bool leftProcesses = false;
};

double elapsedMs(const timespec &a, const timespec &b)
{
    return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
}

// Runs one program to completion and measures it. The child gets its own process group so a
// hung run (and anything it started) can be killed as a whole when the time-out expires.
RunOutcome runOnce(std::vector<std::string> argv, std::vector<std::string> env, int timeoutMs, const QString &logPath)
{
    RunOutcome outcome;
    CStrings cargv(std::move(argv));
    CStrings cenv(std::move(env));
    const int logFd = ::open(QFile::encodeName(logPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (logFd < 0 || nullFd < 0) {
        outcome.error = std::string("cannot open a log file: ") + std::strerror(errno);
        if (logFd >= 0)
            ::close(logFd);
        if (nullFd >= 0)
            ::close(nullFd);
        return outcome;
    }

    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(nullFd, STDIN_FILENO);
        dup2(logFd, STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        execve(cargv.data()[0], cargv.data(), cenv.data());
        _exit(127);
    }
    ::close(logFd);
    ::close(nullFd);
    if (pid < 0) {
        outcome.error = std::string("fork failed: ") + std::strerror(errno);
        return outcome;
    }
    setpgid(pid, pid); // also from the parent, so the group exists before any kill
    g_childPgid = pid;

    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool timedOut = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return finished; })) {
            timedOut = true;
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
        }
    });

    int status = 0;
    rusage usage{};
    pid_t waited;
    do {
        waited = wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    clock_gettime(CLOCK_MONOTONIC, &end);
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();

    // Anything the program left running in its group would skew the runs after it.
    outcome.leftProcesses = kill(-pid, SIGKILL) == 0;
    g_childPgid = 0;

    if (waited < 0) {
        outcome.error = std::string("wait4 failed: ") + std::strerror(errno);
    } else if (timedOut) {
        outcome.error = "did not exit within " + std::to_string(timeoutMs / 1000) + " s (killed)";
    } else if (WIFSIGNALED(status)) {
        outcome.error = "killed by signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) == 127) {
        outcome.error = "could not be started (exit status 127)";
    } else if (WEXITSTATUS(status) != 0) {
        outcome.error = "exited with status " + std::to_string(WEXITSTATUS(status));
    } else {
        outcome.ok = true;
        outcome.sample = {elapsedMs(start, end), usage.ru_maxrss};
    }
    if (!outcome.ok) {
        const std::string tail = tailOf(logPath, 15);
        if (!tail.empty())
            outcome.error += "; last output:\n" + tail;
    }
    return outcome;
}

// An Xvfb server for the xcb runs. -displayfd lets the server pick a free display itself and
// report it once it accepts connections, so there is no race with other servers on the machine.
class Xvfb {
public:
    ~Xvfb() { stop(); }

    bool start(const QString &logPath, std::string *error)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            *error = std::string("pipe failed: ") + std::strerror(errno);
            return false;
        }
        const int logFd =
            ::open(QFile::encodeName(logPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::string writeFd = std::to_string(fds[1]);
        CStrings argv({"Xvfb", "-displayfd", writeFd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            fcntl(fds[1], F_SETFD, 0); // the server writes its display number here
            if (logFd >= 0) {
                dup2(logFd, STDOUT_FILENO);
                dup2(logFd, STDERR_FILENO);
            }
            execvp("Xvfb", argv.data());
            _exit(127);
        }
        ::close(fds[1]);
        if (logFd >= 0)
            ::close(logFd);
        if (pid_ < 0) {
            ::close(fds[0]);
            *error = std::string("fork failed: ") + std::strerror(errno);
            return false;
        }
        g_xvfbPid = pid_;

        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (text.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fds[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0)
                break;
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            text.append(buf, size_t(n));
        }
        ::close(fds[0]);
        if (text.find('\n') == std::string::npos) {
            stop();
            *error = "Xvfb did not start (no display reported within 15 s)";
            const std::string tail = tailOf(logPath, 10);
            if (!tail.empty())
                *error += "; last output:\n" + tail;
            return false;
        }
        display_ = std::string(":").append(text, 0, text.find('\n'));
        return true;
    }

    void stop()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) { // up to 5 s to shut down cleanly
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                g_xvfbPid = 0;
                return;
            }
            usleep(50'000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        g_xvfbPid = 0;
    }

    const std::string &display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

struct Summary {
    double medianMs, p90Ms, worstMs, medianMB, p90MB, worstMB;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Nearest-rank percentile: the smallest value with at least p of the samples at or below it.
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(p * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double kibToMB(long kib)
{
    return double(kib) * 1024.0 / 1e6;
}

Summary summarize(const std::vector<Sample> &samples)
{
    std::vector<double> ms, mb;
    for (const auto &s : samples) {
        ms.push_back(s.ms);
        mb.push_back(kibToMB(s.maxRssKiB));
    }
    return {median(ms), percentile(ms, 0.9), *std::max_element(ms.begin(), ms.end()),
            median(mb), percentile(mb, 0.9), *std::max_element(mb.begin(), mb.end())};
}

std::string machineDescription()
{
    std::string cpu = "unknown CPU";
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n')) {
            if (line.startsWith("model name")) {
                cpu = line.mid(line.indexOf(':') + 1).trimmed().toStdString();
                break;
            }
        }
    }
    struct sysinfo si {};
    sysinfo(&si);
    utsname un{};
    uname(&un);
    char buf[512];
    std::snprintf(buf, sizeof buf, "%ld CPUs (%s), %.1f GiB RAM, Linux %s, Qt %s", sysconf(_SC_NPROCESSORS_ONLN),
                  cpu.c_str(), double(si.totalram) * si.mem_unit / (1024.0 * 1024 * 1024), un.release, qVersion());
    return buf;
}

bool isExecutable(const QString &path)
{
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("startup_bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Cold start to first painted frame and to the first usable screen, and peak memory: the client against "
        "a bare window and a minimal Qt Widgets program."));
    parser.addHelpOption();
    const QCommandLineOption runsOpt(QStringLiteral("runs"),
                                     QStringLiteral("Measured runs per program and platform (default 20)."),
                                     QStringLiteral("N"), QStringLiteral("20"));
    const QCommandLineOption warmupOpt(QStringLiteral("warmup"),
                                       QStringLiteral("Unmeasured runs per program and platform first (default 1)."),
                                       QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption platformsOpt(
        QStringLiteral("platforms"), QStringLiteral("Comma-separated Qt platforms: offscreen, xcb (default both)."),
        QStringLiteral("LIST"), QStringLiteral("offscreen,xcb"));
    const QCommandLineOption clientOpt(QStringLiteral("client"),
                                       QStringLiteral("Client executable (default " STARTUP_DEFAULT_CLIENT ")."),
                                       QStringLiteral("PATH"), QStringLiteral(STARTUP_DEFAULT_CLIENT));
    const QCommandLineOption bareOpt(QStringLiteral("bare"),
                                     QStringLiteral("Bare-window program (default " STARTUP_DEFAULT_BARE ")."),
                                     QStringLiteral("PATH"), QStringLiteral(STARTUP_DEFAULT_BARE));
    const QCommandLineOption minimalOpt(QStringLiteral("minimal"),
                                        QStringLiteral("Minimal program (default " STARTUP_DEFAULT_MINIMAL ")."),
                                        QStringLiteral("PATH"), QStringLiteral(STARTUP_DEFAULT_MINIMAL));
    const QCommandLineOption timeoutOpt(QStringLiteral("timeout"),
                                        QStringLiteral("Seconds before a run counts as hung (default 30)."),
                                        QStringLiteral("S"), QStringLiteral("30"));
    const QCommandLineOption signedUpOpt(
        QStringLiteral("signed-up"),
        QStringLiteral("Start the client as an account that has signed up and verified its e-mail: the screen after "
                       "the welcome is the sign-in page instead of the introduction."));
    parser.addOptions({runsOpt, warmupOpt, platformsOpt, clientOpt, bareOpt, minimalOpt, timeoutOpt, signedUpOpt});
    parser.process(app);

    bool okRuns = false, okWarmup = false, okTimeout = false;
    const int runs = parser.value(runsOpt).toInt(&okRuns);
    const int warmup = parser.value(warmupOpt).toInt(&okWarmup);
    const int timeoutS = parser.value(timeoutOpt).toInt(&okTimeout);
    if (!okRuns || runs < 1 || !okWarmup || warmup < 0 || !okTimeout || timeoutS < 1) {
        std::fprintf(stderr, "startup_bench: --runs and --timeout take a positive number, --warmup zero or more\n");
        return 2;
    }
    const QStringList platforms = parser.value(platformsOpt).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &p : platforms) {
        if (p != QLatin1String("offscreen") && p != QLatin1String("xcb")) {
            std::fprintf(stderr, "startup_bench: unknown platform '%s' (offscreen or xcb)\n", qPrintable(p));
            return 2;
        }
    }
    if (platforms.isEmpty()) {
        std::fprintf(stderr, "startup_bench: no platform to run\n");
        return 2;
    }
    const QString client = QFileInfo(parser.value(clientOpt)).absoluteFilePath();
    const bool signedUp = parser.isSet(signedUpOpt);
    const QString bare = QFileInfo(parser.value(bareOpt)).absoluteFilePath();
    const QString minimal = QFileInfo(parser.value(minimalOpt)).absoluteFilePath();
    for (const auto &[label, path] :
         {std::pair{"client", client}, std::pair{"bare-window program", bare}, std::pair{"minimal program", minimal}}) {
        if (!isExecutable(path)) {
            std::fprintf(stderr, "startup_bench: %s not found or not executable: %s\n", label, qPrintable(path));
            return 2;
        }
    }

    std::signal(SIGINT, onTerminate);
    std::signal(SIGTERM, onTerminate);
    std::signal(SIGHUP, onTerminate);

    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/startup_bench-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "startup_bench: cannot create a temporary folder\n");
        return 2;
    }
    const QString logPath = work.filePath(QStringLiteral("run.log"));
    // Qt wants a private runtime folder; give the children one if the session has none.
    const QByteArray inheritedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const std::string runtimeDir = inheritedRuntime.isEmpty()
                                       ? (QDir(work.path()).mkdir(QStringLiteral("runtime")),
                                          QFile::encodeName(work.filePath(QStringLiteral("runtime"))).toStdString())
                                       : inheritedRuntime.toStdString();
    if (inheritedRuntime.isEmpty())
        QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const int timeoutMs = timeoutS * 1000;
    std::printf("Client start-up: cold start to first painted frame and to the first usable screen, and peak RSS\n");
    std::printf("  machine : %s\n", machineDescription().c_str());
    std::printf("  client  : %s\n", qPrintable(client));
    std::printf("  bare    : %s\n", qPrintable(bare));
    std::printf("  minimal : %s\n", qPrintable(minimal));
    std::printf("  measures: bare, minimal and client frame quit after their first frame; client usable quits\n"
                "            after the first usable screen (%s, fresh store each run) has painted\n",
                signedUp ? "sign-in page" : "introduction");
    std::printf("  runs    : %d measured per measure and platform, alternating, after %d warm-up\n", runs, warmup);
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (loadavg.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = loadavg.readAll().split(' ');
        if (fields.size() >= 3)
            std::printf("  load    : %s %s %s (1, 5 and 15 min averages at start; other work skews the figures)\n",
                        fields[0].constData(), fields[1].constData(), fields[2].constData());
    }
    std::printf("  units   : wall time fork/exec to exit in ms; peak RSS (ru_maxrss) in MB of 10^6 bytes\n");

    // What the runner itself adds: fork() copies the runner's private pages into the child, and
    // ru_maxrss keeps the larger of that copy and the program's own peak.
    if (isExecutable(QStringLiteral("/bin/true"))) {
        const RunOutcome floor = runOnce({"/bin/true"}, environmentWith({}), timeoutMs, logPath);
        if (floor.ok)
            std::printf("  floor   : /bin/true through this runner: %.2f ms, %.1f MB\n", floor.sample.ms,
                        kibToMB(floor.sample.maxRssKiB));
    }
    std::fflush(stdout);

    struct Row {
        QString platform;
        Summary of[MeasureCount];
    };
    std::vector<Row> rows;
    bool leftProcessesWarned = false;

    for (const QString &platform : platforms) {
        Xvfb xvfb;
        std::map<std::string, std::optional<std::string>> changes{
            {"QT_QPA_PLATFORM", platform.toStdString()},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"DISPLAY", std::nullopt},
            {"XDG_RUNTIME_DIR", runtimeDir},
        };
        if (platform == QLatin1String("xcb")) {
            std::string error;
            if (!xvfb.start(work.filePath(QStringLiteral("xvfb.log")), &error)) {
                std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
                return 2;
            }
            changes["DISPLAY"] = xvfb.display();
            std::printf("  xcb     : Xvfb %s -screen 0 1280x1024x24 -nolisten tcp\n", xvfb.display().c_str());
            std::fflush(stdout);
        }
        const std::vector<std::string> env = environmentWith(changes);

        // One run of one measure; a failure ends the benchmark. The client gets a fresh store
        // each time, so every run is a first run (the introduction follows the welcome), or the
        // first run of an account that has signed up (the sign-in page follows).
        auto measure = [&](int which, std::vector<Sample> *into) -> bool {
            const Measure &m = kMeasures[which];
            const QString &program = m.isClient ? client : which == Bare ? bare : minimal;
            std::optional<QTemporaryDir> store;
            std::vector<std::string> argv{QFile::encodeName(program).toStdString(), m.exitFlag};
            if (m.isClient) {
                store.emplace(work.filePath(QStringLiteral("store-XXXXXX")));
                if (signedUp) {
                    QFile preferences(store->filePath(QStringLiteral("preferences.ini")));
                    if (!preferences.open(QIODevice::WriteOnly)
                        || preferences.write("[General]\nisUserRegistered=true\nisEmailVerified=true\n"
                                             "userEmail=bench@example.com\n")
                               < 0) {
                        std::fprintf(stderr, "\nstartup_bench: cannot write the client's preferences in %s\n",
                                     qPrintable(store->path()));
                        return false;
                    }
                }
                argv.insert(argv.end(),
                            {"--store-dir", QFile::encodeName(store->path()).toStdString(), "--no-keychain"});
            }
            const RunOutcome r = runOnce(argv, env, timeoutMs, logPath);
            if (!r.ok) {
                std::fprintf(stderr, "\nstartup_bench: %s on %s %s\n", m.name, qPrintable(platform), r.error.c_str());
                return false;
            }
            if (r.leftProcesses && !leftProcessesWarned) {
                leftProcessesWarned = true;
                std::fprintf(stderr, "\nstartup_bench: warning: %s left processes running after it exited (killed)\n",
                             m.name);
            }
            if (into)
                into->push_back(r.sample);
            return true;
        };

        std::fprintf(stderr, "%s: ", qPrintable(platform));
        for (int i = 0; i < warmup; ++i) {
            for (int which = 0; which < MeasureCount; ++which) {
                if (!measure(which, nullptr))
                    return 2;
            }
        }
        // ABBA over all measures: forwards, then backwards, so none always follows the same one
        // or always runs first on a cache another has just warmed.
        std::vector<Sample> samples[MeasureCount];
        for (int i = 0; i < runs; ++i) {
            for (int step = 0; step < MeasureCount; ++step) {
                const int which = i % 2 == 0 ? step : MeasureCount - 1 - step;
                if (!measure(which, &samples[which]))
                    return 2;
            }
            std::fprintf(stderr, ".");
        }
        std::fprintf(stderr, "\n");
        Row row{platform, {}};
        for (int which = 0; which < MeasureCount; ++which)
            row.of[which] = summarize(samples[which]);
        rows.push_back(row);
    }

    std::printf("\n%-10s %-22s %9s %9s %9s %11s %11s %11s\n", "platform", "measure", "median ms", "p90 ms", "worst ms",
                "median MB", "p90 MB", "worst MB");
    for (const Row &r : rows) {
        const QByteArray platformName = r.platform.toLocal8Bit();
        const char *platform = platformName.constData();
        for (int which = 0; which < MeasureCount; ++which) {
            const Summary &s = r.of[which];
            std::printf("%-10s %-22s %9.1f %9.1f %9.1f %11.1f %11.1f %11.1f\n", platform, kMeasures[which].name,
                        s.medianMs, s.p90Ms, s.worstMs, s.medianMB, s.p90MB, s.worstMB);
        }
        // Time as a ratio to the bare window, memory as the difference from it.
        const Summary &b = r.of[Bare];
        for (int which : {int(Minimal), int(ClientFirstFrame), int(ClientUsable)}) {
            const Summary &s = r.of[which];
            const std::string name = std::string(kMeasures[which].name) + " / bare";
            std::printf("%-10s %-22s %8.2fx %8.2fx %8.2fx %+8.1f MB %+8.1f MB %+8.1f MB\n", platform, name.c_str(),
                        s.medianMs / b.medianMs, s.p90Ms / b.p90Ms, s.worstMs / b.worstMs, s.medianMB - b.medianMB,
                        s.p90MB - b.p90MB, s.worstMB - b.worstMB);
        }
    }

    std::printf("\n");
    for (const Row &r : rows) {
        const Summary &b = r.of[Bare];
        const Summary &frame = r.of[ClientFirstFrame];
        const Summary &usable = r.of[ClientUsable];
        const double ratio = frame.medianMs / b.medianMs;
        double delta = usable.medianMB - b.medianMB;
        if (std::fabs(delta) < 0.05)
            delta = 0; // no "-0.0 MB"
        std::printf("%s %s first frame: client/bare median %.2fx, worst %.2fx (target <= %.1fx)\n",
                    ratio <= kTimeRatioTarget ? "PASS" : "FAIL", qPrintable(r.platform), ratio,
                    frame.worstMs / b.worstMs, kTimeRatioTarget);
        std::printf("%s %s first usable screen peak memory: client - bare median %+.1f MB, worst %+.1f MB "
                    "(target <= +%.0f MB)\n",
                    delta <= kMemoryDeltaTargetMB ? "PASS" : "FAIL", qPrintable(r.platform), delta,
                    usable.worstMB - b.worstMB, kMemoryDeltaTargetMB);
    }
    return 0;
}
