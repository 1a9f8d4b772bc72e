// bench_accessible_lists [ENGINES]: the main window with assistive technology
// on and a PGN of ENGINES engines (default 2,048) restored from its settings.
// Run it on a display with an accessibility bus, as bench/run_all.sh does:
// dbus-run-session -- xvfb-run -a env QT_QPA_PLATFORM=xcb bench_accessible_lists
//
// Each case is a new process of this program (--child on|off FOLDER). With
// accessibility on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so that Qt's bridge
// to the bus works as it does for a screen reader), the window starts and,
// once painted, its whole accessible tree is walked as a screen reader reads
// a new window (name, value, role and state of every node). With it off the
// same window only starts: the reference. The clock starts in the parent just
// before fork and stops once the walk has ended; then the engine list is read
// again from the PGN by its button, as a user would once the screen reader
// knows the tree. The child prints its figures; the parent one line each.

#include "bench/bench_support.h"

#include "app/main_window.h"
#include "theme/stylesheet.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char *const T0_VARIABLE = "QUORVEL_BENCH_T0_NS";

long long monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double since_start_ms()
{
    const long long now = monotonic_ns();
    const char *t0 = std::getenv(T0_VARIABLE);
    return double(now - (t0 ? std::atoll(t0) : now)) / 1e6;
}

// A ring of games, so that every engine plays and the scan finds them all.
bool write_pgn(const QString &path, int engines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text;
    for (int i = 0; i < engines; ++i) {
        text += "[Event \"Archive\"]\n[White \"Engine " + QByteArray::number(i) + " dev-"
                + QByteArray::number(i * 7919 % 100000) + "\"]\n[Black \"Engine "
                + QByteArray::number((i + 1) % engines) + " dev-"
                + QByteArray::number((i + 1) % engines * 7919 % 100000)
                + "\"]\n[Result \"1/2-1/2\"]\n\n1. e4 e5 1/2-1/2\n\n";
    }
    return file.write(text) == text.size();
}

struct Walk {
    qint64 nodes = 0;
    qint64 text_bytes = 0;
};

// What a screen reader asks of each node of a new window.
void walk(QAccessibleInterface *iface, Walk &seen, int depth)
{
    if (!iface || !iface->isValid() || depth > 64)
        return;
    ++seen.nodes;
    seen.text_bytes += iface->text(QAccessible::Name).size() + iface->text(QAccessible::Value).size();
    (void)iface->role();
    (void)iface->state();
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i)
        walk(iface->child(i), seen, depth + 1);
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

int child(int argc, char **argv, bool accessible, const QString &settings_folder)
{
    bench::use_offscreen_platform();
    bench::use_settings_folder(settings_folder);
    QApplication app(argc, argv);
    app.setStyleSheet(QSS());
    if (accessible) {
        // The bridge turns on once the bus has answered.
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!QAccessible::isActive()) {
            std::fprintf(stderr, "accessibility is off: run on a display with an accessibility bus "
                                 "(dbus-run-session -- xvfb-run -a, QT_QPA_PLATFORM=xcb)\n");
            return 1;
        }
    } else if (QAccessible::isActive()) {
        std::fprintf(stderr, "accessibility is on where it should be off\n");
        return 1;
    }
    RereRIR window(std::make_unique<bench::SilentDialogs>());
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    while (!paint.seen)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    const double painted_ms = since_start_ms();

    Walk seen;
    if (accessible)
        walk(QAccessible::queryAccessibleInterface(&window), seen, 0);
    const double usable_ms = since_start_ms();

    // The engine list read again while the tree is known: what a rescan costs
    // the user once the screen reader has read the window.
    QElapsedTimer rescan;
    rescan.start();
    window._btn_pgn->click();
    QApplication::processEvents();
    const double rescan_ms = double(rescan.nsecsElapsed()) / 1e6;
    Walk again;
    if (accessible)
        walk(QAccessible::queryAccessibleInterface(&window), again, 0);

    std::printf("%.3f %.3f %.3f %lld %lld %d\n", painted_ms, usable_ms, rescan_ms, static_cast<long long>(seen.nodes),
                static_cast<long long>(again.nodes), int(window._engines.size()));
    std::fflush(stdout);
    std::_Exit(0);
}

struct Sample {
    bool ok = false;
    double painted_ms = 0;
    double usable_ms = 0;
    double rescan_ms = 0;
    long long nodes = 0;
    long long nodes_again = 0;
    int engines = 0;
};

Sample spawn(const char *mode, const QString &settings_folder)
{
    Sample sample;
    int out[2];
    if (pipe(out) != 0)
        return sample;
    const std::string folder = settings_folder.toStdString();
    const std::string t0 = std::to_string(monotonic_ns());
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        setenv(T0_VARIABLE, t0.c_str(), 1);
        if (std::strcmp(mode, "on") == 0)
            setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        else
            unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        execl("/proc/self/exe", "bench_accessible_lists", "--child", mode, folder.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return sample;
    }
    std::string text;
    char buf[256];
    for (;;) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n > 0)
            text.append(buf, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0
        && std::sscanf(text.c_str(), "%lf %lf %lf %lld %lld %d", &sample.painted_ms, &sample.usable_ms,
                       &sample.rescan_ms, &sample.nodes, &sample.nodes_again, &sample.engines)
               == 6)
        sample.ok = true;
    return sample;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, std::strcmp(argv[2], "on") == 0, QString::fromLocal8Bit(argv[3]));

    const int engines = argc > 1 ? std::atoi(argv[1]) : 2048;
    if (engines < 2 || argc > 2) {
        std::fprintf(stderr, "usage: %s [ENGINES]\n", argv[0]);
        return 2;
    }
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

    // One untimed start first, so that both timed ones find the libraries,
    // fonts and the PGN in the page cache.
    const Sample warm = spawn("off", folder.path());
    const Sample off = spawn("off", folder.path());
    const Sample on = spawn("on", folder.path());
    if (!warm.ok || !off.ok || !on.ok) {
        std::fprintf(stderr, "a start of the window failed\n");
        return 1;
    }
    if (on.engines != engines) {
        std::fprintf(stderr, "the restored PGN gave %d engines, not %d\n", on.engines, engines);
        return 1;
    }
    std::printf("accessible window, %d engines restored: usable in %.0f ms (target 5000, %s) vs the same window "
                "without accessibility %.0f ms: ratio %.2f; painted %.0f ms, tree walked +%.0f ms\n",
                engines, on.usable_ms, on.usable_ms <= 5000 ? "within target" : "ABOVE TARGET", off.painted_ms,
                on.usable_ms / off.painted_ms, on.painted_ms, on.usable_ms - on.painted_ms);
    std::printf("accessible window, %d engines restored: %lld accessible nodes walked (%lld after the engine list "
                "is read again by its button, which takes %.0f ms vs %.0f ms without accessibility)\n",
                engines, on.nodes, on.nodes_again, on.rescan_ms, off.rescan_ms);
    return 0;
}
