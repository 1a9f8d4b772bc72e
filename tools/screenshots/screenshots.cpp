// Makes the README's screenshots: the window at start (Ordo mode, French), in
// BayesElo mode, during a run, each grabbed as the screen shows it,
// with the ranking of a real run, and the three tabs of its tournament view.
// Usage: quorvel_screenshots OUT_DIR PGN FAKE_ORDO ORDO
#include "app/main_window.h"
#include "app/start_arguments.h"
#include "theme/stylesheet.h"
#include "tournament/tournament_hub.h"
#include "tournament/tournament_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>

#include <cstdio>

namespace {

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

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT_DIR PGN FAKE_ORDO ORDO\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    app.setStyleSheet(QSS());

    RereRIR w;
    apply_start_arguments(w, {QStringLiteral("quorvel"), QString::fromLocal8Bit(argv[2])});
    w.show();
    bool ok = shoot(w, out + QStringLiteral("/start.png"));

    w._rb_bayeselo->click();
    ok &= shoot(w, out + QStringLiteral("/bayeselo.png"));
    w._rb_ordo->click();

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

    // Then a real ranking by the bundled ordo beside the demo tournament.
    while (!w.btn_run->isEnabled())
        settle(50);
    qunsetenv("QUORVEL_FAKE_CONTROL");
    w._fle.value(QStringLiteral("ordo"))->setText(QString::fromLocal8Bit(argv[4]));
    w.btn_run->click();
    while (!w.btn_run->isEnabled())
        settle(50);
    ok &= shoot(w, out + QStringLiteral("/ranking.png"));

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
    w.close();
    return ok ? 0 : 1;
}
