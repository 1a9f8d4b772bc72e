// bench_follow_live PGN [ROUNDS]: the window follows PGN (a tournament of
// many games) with the bundled ordo; a game is appended ROUNDS times (default
// 3), each once the ranking before it is shown. Figure: the time from the
// append to the new ranking painted, less the quiet time the window waits
// for on purpose (the median of the rounds); reference: the bundled ordo
// alone on the same file.

#include "bench/bench_support.h"

#include "app/main_window.h"
#include "app/pgn_follower.h"
#include "theme/stylesheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kOrdo = QStringLiteral(QUORVEL_BENCH_ORDO);
constexpr int kTimeoutMs = 120000;

// Runs the event loop until `done` holds (checked every millisecond) or the
// time-out; false on the time-out.
template <typename Done>
bool wait_until(Done done)
{
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
        } else if (clock.elapsed() > kTimeoutMs) {
            loop.quit();
        }
    });
    tick.start();
    loop.exec();
    return ok;
}

QByteArray game(int round)
{
    return QStringLiteral("[Event \"Live\"]\n[Round \"%1\"]\n[White \"Engine 1\"]\n[Black \"Engine 2\"]\n"
                          "[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n")
        .arg(round)
        .toUtf8();
}

}  // namespace

int main(int argc, char **argv)
{
    bench::use_offscreen_platform();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PGN [ROUNDS]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    app.setStyleSheet(QSS());
    const QString source = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    QTemporaryDir dir;
    bench::use_settings_folder(dir.filePath(QStringLiteral("settings")));
    const QString pgn = dir.filePath(QStringLiteral("live.pgn"));
    if (!QFile::copy(source, pgn)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    const QString out = dir.filePath(QStringLiteral("rating.txt"));

    // The reference: the bundled ordo alone, as the window starts it.
    std::vector<double> alone;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        QProcess ordo;
        ordo.start(kOrdo, {QStringLiteral("-W"), QStringLiteral("-p"), pgn, QStringLiteral("-o"),
                           dir.filePath(QStringLiteral("alone.txt")), QStringLiteral("-c"),
                           dir.filePath(QStringLiteral("alone.csv"))});
        ordo.waitForFinished(kTimeoutMs);
        alone.push_back(double(clock.nsecsElapsed()) / 1e6);
    }

    auto window = std::make_unique<RereRIR>(std::make_unique<bench::SilentDialogs>());
    RereRIR &w = *window;
    w.show();
    w._fle.value(QStringLiteral("ordo"))->setText(kOrdo);
    w._fle.value(QStringLiteral("pgn"))->setText(pgn);
    w._fle.value(QStringLiteral("out_txt"))->setText(out);
    w.btn_run->click();
    if (!wait_until([&w] { return w.btn_run->isEnabled() && w.table->rowCount() > 0; })) {
        std::fprintf(stderr, "the first ranking never came\n");
        return 1;
    }
    const int engines = w.table->rowCount();
    w.chk_follow->setChecked(true);

    const int quiet = w._follower->quiet_ms();
    std::vector<double> beyond_quiet;
    for (int i = 0; i < rounds; ++i) {
        bool run_started = false;
        QFile file(pgn);
        if (!file.open(QIODevice::Append))
            return 1;
        // The games move Engine 1 and 2: their rows show the moves.
        QElapsedTimer clock;
        file.write(game(i) + game(i + 1000) + game(i + 2000));
        file.close();
        clock.start();
        const bool ok = wait_until([&] {
            run_started = run_started || !w.btn_run->isEnabled();
            if (!run_started || !w.btn_run->isEnabled() || w.table->columnCount() <= 7)
                return false;
            // The new ranking, painted.
            w.table->viewport()->repaint();
            return true;
        });
        if (!ok) {
            std::fprintf(stderr, "round %d: no new ranking (%s)\n", i, qPrintable(w.status->currentMessage()));
            return 1;
        }
        beyond_quiet.push_back(double(clock.nsecsElapsed()) / 1e6 - quiet);
    }
    std::nth_element(beyond_quiet.begin(), beyond_quiet.begin() + beyond_quiet.size() / 2, beyond_quiet.end());
    std::nth_element(alone.begin(), alone.begin() + alone.size() / 2, alone.end());
    const double figure = beyond_quiet[beyond_quiet.size() / 2];
    std::printf("follow live, %s MB, %d engines: appended game to new ranking painted in quiet time %d ms + %.0f ms "
                "(target 1000 ms, %s) vs bundled ordo alone %.0f ms\n",
                qPrintable(QString::number(QFileInfo(pgn).size() / 1e6, 'f', 0)), engines, quiet, figure,
                figure < 1000 ? "within target" : "ABOVE TARGET", alone[alone.size() / 2]);
    return 0;
}
