// bench_startup [RUNS] [PGN]: time from the start of a process to its window
// first painted, median of RUNS runs (default 7) of each case, the cases
// taking turns: a bare QMainWindow, the main window with the application's
// style sheet and an empty settings store, a styled QMainWindow showing the
// main window's button texts on plain buttons (what the fonts and pictographs
// cost before any window of ours), and, when PGN
// is given, the main window whose settings name PGN (its restore scans the
// file for engines).
//
// Each run is a new process of this program (--child MODE SETTINGS_FOLDER).
// The clock starts in the parent just before fork and stops in the child once
// the first paint of its window has been handled. The child prints the
// milliseconds to that paint, to its QApplication ready (style sheet set) and
// to its window built, and the number of engines its window knows; the parent
// reports the medians, the breakdown on a line of its own.

#include "bench/bench_support.h"

#include "app/main_window.h"
#include "i18n/catalogue.h"
#include "theme/stylesheet.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char *const T0_VARIABLE = "QUORVEL_BENCH_T0_NS";

long long monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// In a child: milliseconds since the parent started the clock.
double since_start_ms()
{
    const long long now = monotonic_ns();
    const char *t0 = std::getenv(T0_VARIABLE);
    return double(now - (t0 ? std::atoll(t0) : now)) / 1e6;
}

// Stops the clock once the first paint of the watched window has been handled
// in full: the zero timer runs after the paint pass that delivered the event.
class FirstPaint final : public QObject
{
public:
    FirstPaint(double app_ms, double built_ms, std::function<int()> engines)
        : _app_ms(app_ms), _built_ms(built_ms), _engines(std::move(engines))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !_seen) {
            _seen = true;
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        std::printf("%.3f %.3f %.3f %d\n", since_start_ms(), _app_ms, _built_ms, _engines());
        std::fflush(stdout);
        // The figures are out; tearing the window down is not part of them.
        std::_Exit(0);
    }

    double _app_ms;
    double _built_ms;
    std::function<int()> _engines;
    bool _seen = false;
};

int child(int argc, char **argv, const std::string &mode, const QString &settings_folder)
{
    bench::use_offscreen_platform();
    bench::use_settings_folder(settings_folder);
    QApplication app(argc, argv);
    if (mode != "bare")
        app.setStyleSheet(QSS());
    const double app_ms = since_start_ms();
    std::unique_ptr<QMainWindow> window;
    std::function<int()> engines = [] { return 0; };
    if (mode == "bare") {
        window = std::make_unique<QMainWindow>();
        window->resize(900, 780);
    } else if (mode == "text") {
        // The floor under any window showing the same texts: the font system
        // started, and the main window's button texts with their pictographs
        // drawn on plain buttons under the same style sheet.
        window = std::make_unique<QMainWindow>();
        window->resize(900, 780);
        auto *central = new QWidget(window.get());
        auto *column = new QVBoxLayout(central);
        for (const char *key : {"btn_run", "btn_load_res", "btn_clear", "btn_pgn_engines", "btn_load_csv",
                                "btn_save_csv", "btn_clear_anchors", "btn_copy_cmd", "btn_save_results"})
            column->addWidget(new QPushButton(i18n::tr(key), central));
        window->setCentralWidget(central);
    } else if (mode == "window") {
        auto rerir = std::make_unique<RereRIR>();
        RereRIR *raw = rerir.get();
        engines = [raw] { return int(raw->_engines.size()); };
        window = std::move(rerir);
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    FirstPaint first_paint(app_ms, since_start_ms(), engines);
    window->installEventFilter(&first_paint);
    window->show();
    return app.exec();
}

struct Sample {
    bool ok = false;
    double ms = 0.0;
    double app_ms = 0.0;
    double built_ms = 0.0;
    int engines = 0;
};

Sample spawn(const std::string &mode, const QString &settings_folder)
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
        execl("/proc/self/exe", "bench_startup", "--child", mode.c_str(), folder.c_str(),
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
        && std::sscanf(text.c_str(), "%lf %lf %lf %d", &sample.ms, &sample.app_ms, &sample.built_ms,
                       &sample.engines) == 4)
        sample.ok = true;
    return sample;
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, argv[2], QString::fromLocal8Bit(argv[3]));

    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const QString pgn = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : QString();
    if (runs < 1 || argc > 3) {
        std::fprintf(stderr, "usage: %s [RUNS] [PGN]\n", argv[0]);
        return 2;
    }

    QTemporaryDir empty_settings;
    QTemporaryDir pgn_settings;
    if (!empty_settings.isValid() || !pgn_settings.isValid())
        return 1;
    if (!pgn.isEmpty()) {
        bench::use_settings_folder(pgn_settings.path());
        QSettings settings{QLatin1String(ORG), QLatin1String(APP)};
        settings.setValue(QStringLiteral("file_pgn"), pgn);
        settings.sync();
    }

    struct Case {
        Case(const char *mode_, const QString &settings_) : mode(mode_), settings(settings_) {}
        const char *mode;
        QString settings;
        std::vector<double> ms;
        std::vector<double> app_ms;
        std::vector<double> build_ms;
        std::vector<double> show_ms;
        int engines = 0;
    };
    std::vector<Case> cases = {{"bare", empty_settings.path()},
                               {"window", empty_settings.path()},
                               {"text", empty_settings.path()}};
    if (!pgn.isEmpty())
        cases.push_back({"window", pgn_settings.path()});

    // One untimed round first, so that every timed run finds the libraries,
    // fonts and the PGN in the page cache.
    for (int run = -1; run < runs; ++run) {
        for (Case &c : cases) {
            const Sample s = spawn(c.mode, c.settings);
            if (!s.ok) {
                std::fprintf(stderr, "start-up run of %s failed\n", c.mode);
                return 1;
            }
            if (run >= 0) {
                c.ms.push_back(s.ms);
                c.app_ms.push_back(s.app_ms);
                c.build_ms.push_back(s.built_ms - s.app_ms);
                c.show_ms.push_back(s.ms - s.built_ms);
            }
            c.engines = s.engines;
        }
    }

    const double bare = median(cases[0].ms);
    const double styled = median(cases[1].ms);
    std::printf("start-up to a painted window: %.0f ms vs bare QMainWindow %.0f ms: ratio %.2f (target 1.5)\n",
                styled, bare, styled / bare);
    const auto breakdown = [](const char *what, const Case &c) {
        std::printf("start-up breakdown, %s: application ready %.0f ms, window built +%.0f ms, shown and painted "
                    "+%.0f ms\n",
                    what, median(c.app_ms), median(c.build_ms), median(c.show_ms));
    };
    breakdown("bare QMainWindow", cases[0]);
    breakdown("main window", cases[1]);
    const double text = median(cases[2].ms);
    std::printf("start-up floor, a styled QMainWindow showing the main window's nine button texts: %.0f ms: "
                "ratio %.2f to the bare window; the main window is %.2f times this\n",
                text, text / bare, styled / text);
    if (!pgn.isEmpty()) {
        const Case &restored = cases[3];
        const double with_pgn = median(restored.ms);
        if (restored.engines == 0) {
            std::fprintf(stderr, "the restored PGN gave no engine\n");
            return 1;
        }
        std::printf("start-up with a %.0f MB PGN restored (%d engines): %.0f ms vs bare QMainWindow %.0f ms: "
                    "ratio %.2f (target 2)\n",
                    double(QFileInfo(pgn).size()) / 1e6, restored.engines, with_pgn, bare, with_pgn / bare);
        breakdown("main window with the PGN", restored);
    }
    return 0;
}
