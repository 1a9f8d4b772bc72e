// Makes the README's screenshots, each grabbed as the screen shows it: the
// window at start (Ordo mode, French), during a run, and after ranking the
// demo tournament with the bundled calculators, at 900 x 780 in both modes, on a
// laptop screen (1280 x 700) and full-screen (1280 x 1024), the three tabs of
// the tournament view, and the moves of a tournament followed live. For each
// ranking it prints how many result rows the table shows.
// Usage: quorvel_screenshots OUT_DIR PGN FAKE_ORDO ORDO BAYESELO
#include "app/main_window.h"
#include "app/pgn_follower.h"
#include "app/start_arguments.h"
#include "theme/stylesheet.h"
#include "tournament/tournament_hub.h"
#include "tournament/tournament_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>

#include <cstdio>

namespace {

// The real boxes and choosers, except that the question before running a
// program found beside the PGN is answered yes: the programs run here are the
// build's own, beside the demo tournament.
class ScreenshotDialogs final : public Dialogs
{
public:
    void warning(QWidget *parent, const QString &title, const QString &text) override
    {
        _qt.warning(parent, title, text);
    }
    void critical(QWidget *parent, const QString &title, const QString &text) override
    {
        _qt.critical(parent, title, text);
    }
    void information(QWidget *parent, const QString &title, const QString &text) override
    {
        _qt.information(parent, title, text);
    }
    bool confirm(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return true;
    }
    QString open_file(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override
    {
        return _qt.open_file(parent, title, dir, filter);
    }
    QString save_file(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override
    {
        return _qt.save_file(parent, title, dir, filter);
    }
    QString open_program(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override
    {
        return _qt.open_program(parent, title, dir, filter);
    }
    QAction *exec_menu(QMenu &menu, const QPoint &global_pos) override { return _qt.exec_menu(menu, global_pos); }

private:
    QtDialogs _qt;
};

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool shoot(QWidget &w, const QString &path)
{
    settle(300);
    const bool ok = w.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// Whole result rows that the table's viewport shows.
int rows_shown(const RereRIR &w)
{
    const int row_height = w.table->rowCount() > 0 ? w.table->rowHeight(0) : 0;
    return row_height > 0 ? w.table->viewport()->height() / row_height : 0;
}

void run_to_end(RereRIR &w)
{
    w.btn_run->click();
    settle(100);
    while (!w.btn_run->isEnabled())
        settle(50);
}

bool shoot_ranking(RereRIR &w, const QString &path, const QSize &size)
{
    w.resize(size);
    settle(300);
    std::printf("%s: %dx%d, %s mode, %d rows ranked, %d rows shown\n", qPrintable(QFileInfo(path).fileName()),
                w.width(), w.height(), qPrintable(w._calc_mode), w.table->rowCount(), rows_shown(w));
    return shoot(w, path);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s OUT_DIR PGN FAKE_ORDO ORDO BAYESELO\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    app.setStyleSheet(QSS());

    // The demo's output goes to the scratch folder, never beside the PGN.
    RereRIR w(std::make_unique<ScreenshotDialogs>());
    apply_start_arguments(w, {QStringLiteral("quorvel"), QString::fromLocal8Bit(argv[2])});
    w._fle.value(QStringLiteral("out_txt"))->setText(scratch.filePath(QStringLiteral("rating.txt")));
    w.move(0, 0);
    w.show();
    bool ok = shoot(w, out + QStringLiteral("/start.png"));

    // The stand-in prints progress and then waits, so the run is caught while it runs.
    const QString control = scratch.filePath(QStringLiteral("control.txt"));
    QFile f(control);
    if (f.open(QIODevice::WriteOnly))
        f.write("progress\nsleep 4000\n");
    f.close();
    qputenv("QUORVEL_FAKE_CONTROL", control.toUtf8());
    w._fle.value(QStringLiteral("ordo"))->setText(QString::fromLocal8Bit(argv[3]));
    w.btn_run->click();
    ok &= shoot(w, out + QStringLiteral("/running.png"));
    while (!w.btn_run->isEnabled())
        settle(50);
    qunsetenv("QUORVEL_FAKE_CONTROL");

    // Real rankings by the bundled calculators beside the demo tournament.
    w._fle.value(QStringLiteral("ordo"))->setText(QString::fromLocal8Bit(argv[4]));
    run_to_end(w);
    ok &= shoot_ranking(w, out + QStringLiteral("/ranking.png"), QSize(900, 780));
    ok &= shoot_ranking(w, out + QStringLiteral("/fullscreen.png"), QSize(1280, 1024));
    ok &= shoot_ranking(w, out + QStringLiteral("/laptop.png"), QSize(1280, 700));

    // The tournament view of that ranking, once its games are read.
    while (w._tournament->reading())
        settle(50);
    w._btn_tournament->click();
    TournamentWindow *view = w._tournament->window();
    view->resize(900, 560);
    const char *const tabs[] = {"/tournament-cross.png", "/tournament-los.png", "/tournament-chart.png"};
    for (int i = 0; i < 3; ++i) {
        view->tabs->setCurrentIndex(i);
        ok &= shoot(*view, out + QLatin1String(tabs[i]));
    }
    view->close();

    // The demo tournament followed while its second half is written: the
    // ranking after it, with each engine's move since the first half's.
    const QString live = scratch.filePath(QStringLiteral("live.pgn"));
    QFile demo(QString::fromLocal8Bit(argv[2]));
    QByteArray games;
    if (demo.open(QIODevice::ReadOnly))
        games = demo.readAll();
    const qsizetype half = games.indexOf("[Event", games.size() / 2);
    QFile first(live);
    if (half > 0 && first.open(QIODevice::WriteOnly))
        first.write(games.left(half));
    first.close();
    w._fle.value(QStringLiteral("pgn"))->setText(live);
    w._fle.value(QStringLiteral("out_txt"))->setText(scratch.filePath(QStringLiteral("live-rating.txt")));
    w._fle.value(QStringLiteral("ordo"))->setText(QString::fromLocal8Bit(argv[4]));
    run_to_end(w);
    w.chk_follow->setChecked(true);
    QFile rest(live);
    if (rest.open(QIODevice::Append))
        rest.write(games.mid(half));
    rest.close();
    // The quiet time, then the run.
    settle(w._follower->quiet_ms() + 700);
    while (!w.btn_run->isEnabled())
        settle(50);
    ok &= shoot_ranking(w, out + QStringLiteral("/moves.png"), QSize(900, 780));
    w.chk_follow->setChecked(false);
    w._fle.value(QStringLiteral("pgn"))->setText(QString::fromLocal8Bit(argv[2]));
    w._fle.value(QStringLiteral("out_txt"))->setText(scratch.filePath(QStringLiteral("rating.txt")));

    w._rb_bayeselo->click();
    w._fle.value(QStringLiteral("bayeselo"))->setText(QString::fromLocal8Bit(argv[5]));
    w.resize(900, 780);
    run_to_end(w);
    ok &= shoot_ranking(w, out + QStringLiteral("/bayeselo.png"), QSize(900, 780));
    // Measured, not kept: the README shows one full-screen and one laptop picture.
    for (const QSize &size : {QSize(1280, 1024), QSize(1280, 700)}) {
        w.resize(size);
        settle(300);
        std::printf("%dx%d, bayeselo mode: %d rows shown\n", size.width(), size.height(), rows_shown(w));
    }
    w.close();
    return ok ? 0 : 1;
}
