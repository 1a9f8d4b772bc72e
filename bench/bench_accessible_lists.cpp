// bench_accessible_lists [ENGINES]: the main window read by a screen reader,
// with a PGN of ENGINES engines (default 2,048) restored from its settings.
// It needs a display and a session bus with the accessibility bus, as
// bench/run_all.sh gives it:
//   dbus-run-session -- xvfb-run -a env QT_QPA_PLATFORM=xcb bench_accessible_lists
//
// Each case is a new process of this program (--child FOLDER), started just
// after the clock. With accessibility on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1:
// Qt's bridge to the bus works as it does for a screen reader), this process
// then reads the window over the accessibility bus as a screen reader reads a
// new window: children, role, name and state of every node. The window is
// usable once painted and read. Then the engine list is read again from the
// PGN by its button, and the window read again. With accessibility off the
// same window only starts and rescans: the reference. Figures are medians of
// three runs of each case.

#include "bench/bench_support.h"

#include "app/main_window.h"
#include "theme/stylesheet.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

const char *const T0_VARIABLE = "QUORVEL_BENCH_T0_NS";
const char *const ALWAYS_ON = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
const int RUNS = 3;

long long monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double ms_since(long long t0)
{
    return double(monotonic_ns() - t0) / 1e6;
}

// A ring of games, so that every engine plays and the scan finds them all.
bool write_pgn(const QString &path, int engines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto name = [](int i) {
        return "Engine " + QByteArray::number(i) + " dev-" + QByteArray::number(i * 7919 % 100000);
    };
    QByteArray text;
    for (int i = 0; i < engines; ++i)
        text += "[Event \"Archive\"]\n[White \"" + name(i) + "\"]\n[Black \"" + name((i + 1) % engines)
                + "\"]\n[Result \"1/2-1/2\"]\n\n1. e4 e5 1/2-1/2\n\n";
    return file.write(text) == text.size();
}

class FirstPaint final : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

// The window's process: prints "painted MS ENGINES ACTIVE" once painted, then
// answers "rescan" with "rescan MS" and ends at "quit" or at end of input.
int child(int argc, char **argv, const QString &settings_folder)
{
    const char *t0_text = std::getenv(T0_VARIABLE);
    const long long t0 = t0_text ? std::atoll(t0_text) : monotonic_ns();
    bench::use_offscreen_platform();
    bench::use_settings_folder(settings_folder);
    QApplication app(argc, argv);
    app.setStyleSheet(QSS());
    const bool wanted = qEnvironmentVariableIsSet(ALWAYS_ON);
    // The bridge turns on once the accessibility bus has answered.
    QElapsedTimer waited;
    waited.start();
    while (wanted && !QAccessible::isActive() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    RereRIR window(std::make_unique<bench::SilentDialogs>());
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    while (!paint.seen)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    std::printf("painted %.3f %d %d\n", ms_since(t0), int(window._engines.size()), QAccessible::isActive() ? 1 : 0);
    std::fflush(stdout);

    QSocketNotifier input(0, QSocketNotifier::Read);
    std::string line;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char c = 0;
        const ssize_t n = read(0, &c, 1);
        if (n <= 0) {
            std::_Exit(0);
        }
        if (c != '\n') {
            line += c;
            return;
        }
        if (line == "rescan") {
            QElapsedTimer rescan;
            rescan.start();
            window._btn_pgn->click();
            QApplication::processEvents();
            std::printf("rescan %.3f\n", double(rescan.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
        } else {
            std::_Exit(0);
        }
        line.clear();
    });
    return app.exec();
}

// One node as the accessibility bus names it: the bus name of its program and
// its object path.
struct SpiRef {
    QString service;
    QDBusObjectPath path;
};

}  // namespace

Q_DECLARE_METATYPE(SpiRef)

QDBusArgument &operator<<(QDBusArgument &argument, const SpiRef &ref)
{
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SpiRef &ref)
{
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

namespace {

const QString ACCESSIBLE = QStringLiteral("org.a11y.atspi.Accessible");

QDBusMessage node_call(const SpiRef &ref, const QString &interface, const QString &method)
{
    return QDBusMessage::createMethodCall(ref.service, ref.path.path(), interface, method);
}

QList<SpiRef> children_of(const QDBusConnection &bus, const SpiRef &ref)
{
    const QDBusReply<QList<SpiRef>> reply = bus.call(node_call(ref, ACCESSIBLE, QStringLiteral("GetChildren")));
    return reply.isValid() ? reply.value() : QList<SpiRef>{};
}

// What a screen reader asks of each node of a new window, one round trip each.
qint64 read_tree(const QDBusConnection &bus, const SpiRef &ref, int depth)
{
    if (depth > 64)
        return 0;
    bus.call(node_call(ref, ACCESSIBLE, QStringLiteral("GetRole")));
    QDBusMessage name = node_call(ref, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    name << ACCESSIBLE << QStringLiteral("Name");
    bus.call(name);
    bus.call(node_call(ref, ACCESSIBLE, QStringLiteral("GetState")));
    qint64 nodes = 1;
    for (const SpiRef &child : children_of(bus, ref))
        nodes += read_tree(bus, child, depth + 1);
    return nodes;
}

// The window's program among those the accessibility registry knows.
std::optional<SpiRef> find_program(const QDBusConnection &bus, pid_t pid)
{
    const SpiRef root{QStringLiteral("org.a11y.atspi.Registry"),
                      QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QElapsedTimer waited;
    waited.start();
    do {
        for (const SpiRef &program : children_of(bus, root)) {
            QDBusMessage owner = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
            owner << program.service;
            const QDBusReply<uint> found = bus.call(owner);
            if (found.isValid() && pid_t(found.value()) == pid)
                return program;
        }
        usleep(20000);
    } while (waited.elapsed() < 5000);
    return std::nullopt;
}

struct Child {
    pid_t pid = -1;
    int to = -1;
    FILE *from = nullptr;

    bool say(const char *line) const
    {
        const std::string text = std::string(line) + "\n";
        return write(to, text.data(), text.size()) == ssize_t(text.size());
    }

    std::string hear() const
    {
        char buf[256];
        return from && std::fgets(buf, sizeof buf, from) ? std::string(buf) : std::string();
    }

    void end()
    {
        if (to >= 0)
            close(to);
        if (from)
            std::fclose(from);
        if (pid > 0) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == 0) {
                usleep(200000);
                if (waitpid(pid, &status, WNOHANG) == 0) {
                    kill(pid, SIGKILL);
                    waitpid(pid, &status, 0);
                }
            }
        }
        *this = Child{};
    }
};

// Starts the window's process with the clock at `t0`; the environment is made
// before fork, as the bus connection of this process runs a thread.
Child spawn(const QString &settings_folder, bool accessible, long long t0)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind(std::string(ALWAYS_ON) + "=", 0) != 0 && entry.rfind(std::string(T0_VARIABLE) + "=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back(std::string(T0_VARIABLE) + "=" + std::to_string(t0));
    if (accessible)
        env.push_back(std::string(ALWAYS_ON) + "=1");
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string folder = settings_folder.toStdString();
    char program[] = "bench_accessible_lists";
    char flag[] = "--child";
    char *args[] = {program, flag, folder.data(), nullptr};

    Child c;
    int in[2];
    int out[2];
    if (pipe(in) != 0)
        return c;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return c;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        execve("/proc/self/exe", args, envp.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
        close(in[1]);
        close(out[0]);
        return c;
    }
    c.pid = pid;
    c.to = in[1];
    c.from = fdopen(out[0], "r");
    return c;
}

struct Sample {
    bool ok = false;
    double painted_ms = 0;
    double usable_ms = 0;
    double rescan_ms = 0;
    qint64 nodes = 0;
    qint64 nodes_again = 0;
    int engines = 0;
};

Sample run_case(const QString &settings_folder, bool accessible, QDBusConnection *bus)
{
    Sample s;
    const long long t0 = monotonic_ns();
    Child c = spawn(settings_folder, accessible, t0);
    int active = 0;
    if (c.pid < 0 || std::sscanf(c.hear().c_str(), "painted %lf %d %d", &s.painted_ms, &s.engines, &active) != 3) {
        std::fprintf(stderr, "the window did not start\n");
        c.end();
        return s;
    }
    if (active != (accessible ? 1 : 0)) {
        std::fprintf(stderr, "accessibility is %s where it should be %s%s\n", active ? "on" : "off",
                     accessible ? "on" : "off",
                     accessible ? ": run on a display with a session bus (dbus-run-session -- xvfb-run -a, "
                                  "QT_QPA_PLATFORM=xcb)"
                                : "");
        c.end();
        return s;
    }
    std::optional<SpiRef> program;
    if (accessible) {
        program = find_program(*bus, c.pid);
        if (!program) {
            std::fprintf(stderr, "the window is not on the accessibility bus\n");
            c.end();
            return s;
        }
        s.nodes = read_tree(*bus, *program, 0);
    }
    s.usable_ms = ms_since(t0);
    if (!c.say("rescan") || std::sscanf(c.hear().c_str(), "rescan %lf", &s.rescan_ms) != 1) {
        std::fprintf(stderr, "the rescan did not answer\n");
        c.end();
        return s;
    }
    if (accessible)
        s.nodes_again = read_tree(*bus, *program, 0);
    c.say("quit");
    c.end();
    s.ok = true;
    return s;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));

    const int engines = argc > 1 ? std::atoi(argv[1]) : 2048;
    if (engines < 2 || argc > 2) {
        std::fprintf(stderr, "usage: %s [ENGINES]\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<SpiRef>();
    qDBusRegisterMetaType<QList<SpiRef>>();

    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString pgn = folder.filePath(QStringLiteral("archive.pgn"));
    if (!write_pgn(pgn, engines))
        return 1;
    bench::use_settings_folder(folder.path());
    {
        QSettings settings{QLatin1String(ORG), QLatin1String(APP)};
        settings.setValue(QStringLiteral("file_pgn"), pgn);
        settings.sync();
    }

    // Starts the accessibility bus, as a desktop session does, and joins it.
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
        QStringLiteral("GetAddress")));
    if (!address.isValid()) {
        std::fprintf(stderr, "no accessibility bus: %s\n", qPrintable(address.error().message()));
        return 1;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        std::fprintf(stderr, "cannot join the accessibility bus at %s\n", qPrintable(address.value()));
        return 1;
    }

    // One untimed start first, so that the timed ones find the libraries,
    // fonts and the PGN in the page cache; then the cases take turns and each
    // figure is the median of RUNS.
    if (!run_case(folder.path(), false, &bus).ok)
        return 1;
    std::vector<Sample> offs;
    std::vector<Sample> ons;
    for (int run = 0; run < RUNS; ++run) {
        offs.push_back(run_case(folder.path(), false, &bus));
        ons.push_back(run_case(folder.path(), true, &bus));
        if (!offs.back().ok || !ons.back().ok)
            return 1;
        if (ons.back().engines != engines) {
            std::fprintf(stderr, "the restored PGN gave %d engines, not %d\n", ons.back().engines, engines);
            return 1;
        }
    }
    const auto median = [](std::vector<Sample> samples, double Sample::*field) {
        std::sort(samples.begin(), samples.end(),
                  [field](const Sample &a, const Sample &b) { return a.*field < b.*field; });
        return samples[samples.size() / 2].*field;
    };
    Sample on;
    on.usable_ms = median(ons, &Sample::usable_ms);
    on.painted_ms = median(ons, &Sample::painted_ms);
    on.rescan_ms = median(ons, &Sample::rescan_ms);
    on.nodes = ons.back().nodes;
    on.nodes_again = ons.back().nodes_again;
    Sample off;
    off.usable_ms = median(offs, &Sample::usable_ms);
    off.rescan_ms = median(offs, &Sample::rescan_ms);
    std::printf("window read by a screen reader, %d engines restored: usable in %.0f ms (target 5000, %s) vs the "
                "same window without assistive technology %.0f ms: ratio %.2f; painted %.0f ms, read over the "
                "accessibility bus +%.0f ms (%lld nodes)\n",
                engines, on.usable_ms, on.usable_ms <= 5000 ? "within target" : "ABOVE TARGET", off.usable_ms,
                on.usable_ms / off.usable_ms, on.painted_ms, on.usable_ms - on.painted_ms,
                static_cast<long long>(on.nodes));
    std::printf("window read by a screen reader, %d engines: engine list read again by its button %.0f ms vs "
                "%.0f ms without assistive technology; %lld nodes read after it\n",
                engines, on.rescan_ms, off.rescan_ms, static_cast<long long>(on.nodes_again));
    return 0;
}
