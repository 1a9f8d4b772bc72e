// bench_console_flood [LINES] [RUNS]: the shown window runs the stand-in Ordo,
// which prints LINES console lines (default 100,000) before writing a small
// rating list, RUNS times (default 3). A 1 ms timer records the longest gap
// between two of its turns from the click on the run button to the end of the
// run: that is how long the window can leave a click or a repaint waiting.
// References measured in the same run: the same gap while the window is idle,
// and the time the stand-in takes to print the same lines into a pipe.

#include "bench/bench_support.h"

#include "app/main_window.h"
#include "results/rating_list.h"
#include "theme/stylesheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int RUN_TIMEOUT_MS = 300000;

// Ticks every millisecond and keeps the longest interval between two ticks
// until `done` says the measured stretch is over.
class GapMeter
{
public:
    template <typename Done>
    double measure(Done done)
    {
        QEventLoop loop;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QElapsedTimer clock;
        qint64 last = -1;
        qint64 longest = 0;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                longest = std::max(longest, now - last);
            last = now;
            if (done() || clock.elapsed() > RUN_TIMEOUT_MS)
                loop.quit();
        });
        clock.start();
        tick.start();
        loop.exec();
        return double(longest) / 1e6;
    }
};

bool write_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    if (lines < 1 || runs < 1) {
        std::fprintf(stderr, "usage: %s [LINES] [RUNS]\n", argv[0]);
        return 2;
    }
    bench::use_offscreen_platform();
    QApplication app(argc, argv);
    app.setStyleSheet(QSS());

    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QString pgn = work.filePath(QStringLiteral("games.pgn"));
    const QString list = work.filePath(QStringLiteral("list.txt"));
    const QString control = work.filePath(QStringLiteral("control.txt"));
    if (!write_file(pgn, "[White \"Engine 0 dev-0\"]\n[Black \"Engine 1 dev-7919\"]\n")
        || !write_file(list, write_rating_list(bench::make_entries(8)).toUtf8())
        || !write_file(control, QStringLiteral("flood %1\nwrite_output %2\n").arg(lines).arg(list).toUtf8()))
        return 1;
    qputenv("QUORVEL_FAKE_CONTROL", control.toUtf8());

    // The stand-in alone: what printing the lines costs without any window.
    QElapsedTimer alone_clock;
    alone_clock.start();
    QProcess alone;
    alone.start(QStringLiteral(QUORVEL_BENCH_FAKE_ORDO), {QStringLiteral("-o"), work.filePath(QStringLiteral("alone.txt"))});
    qint64 piped = 0;
    while (alone.waitForReadyRead(10000))
        piped += alone.readAll().size();
    alone.waitForFinished(-1);
    piped += alone.readAll().size();
    const double alone_ms = double(alone_clock.nsecsElapsed()) / 1e6;

    bench::use_settings_folder(work.filePath(QStringLiteral("settings")));
    RereRIR window(std::make_unique<bench::SilentDialogs>());
    window._fle.value(QStringLiteral("ordo"))->setText(QStringLiteral(QUORVEL_BENCH_FAKE_ORDO));
    window._fle.value(QStringLiteral("pgn"))->setText(pgn);
    window._fle.value(QStringLiteral("out_txt"))->setText(work.filePath(QStringLiteral("rating.txt")));
    window.show();
    QApplication::processEvents();

    GapMeter meter;
    QElapsedTimer idle_clock;
    idle_clock.start();
    const double idle_gap = meter.measure([&] { return idle_clock.elapsed() >= 1000; });

    std::vector<double> gaps;
    std::vector<double> totals;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer run_clock;
        run_clock.start();
        window.btn_run->click();
        if (window.btn_run->isEnabled()) {
            std::fprintf(stderr, "the run did not start\n");
            return 1;
        }
        gaps.push_back(meter.measure([&] { return window.btn_run->isEnabled(); }));
        totals.push_back(double(run_clock.nsecsElapsed()) / 1e6);
        // Every line is a paragraph of the console; the end note and the
        // table prove the run finished the normal way.
        const int paragraphs = window.console->document()->blockCount();
        if (!window.btn_run->isEnabled() || paragraphs < lines || window._last_n_results != 8) {
            std::fprintf(stderr, "run %d: %d console paragraphs, %d rows shown\n", run + 1, paragraphs,
                         window._last_n_results);
            return 1;
        }
        QApplication::processEvents();
    }

    std::printf("console flood max event-loop gap: %.1f ms (worst %.1f ms, target < 100 ms) vs idle window %.1f ms\n",
                median(gaps), *std::max_element(gaps.begin(), gaps.end()), idle_gap);
    std::printf("console flood run: %d lines in %.0f ms vs the stand-in alone into a pipe %.0f ms (%lld bytes): "
                "ratio %.1f\n",
                lines, median(totals), alone_ms, static_cast<long long>(piped), median(totals) / alone_ms);
    return 0;
}
