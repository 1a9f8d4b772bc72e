#pragma once

#include "support/earlier_files.h"
#include "support/files.h"
#include "support/marker_program.h"
#include "support/standin_control.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// A run of the window on the stand-in calculators, from the folder it may
// touch to what the user is shown at its end.

inline constexpr int RUN_TIMEOUT_MS = 20000;

// What the window shows, in French (its language at start), when a run gives
// no ranking, and when it ranks eight engines.
inline const QString ORDO_EMPTY_LINE = QStringLiteral("\n[Ordo] Aucun résultat extrait — voir sortie brute ci-dessus.");
inline const QString ORDO_EMPTY_STATUS = QStringLiteral("Ordo : aucun résultat parsé.");
inline const QString BAYES_NOTHING_PARSED = QStringLiteral("\n[BayesElo] Aucun résultat parsé depuis la sortie ci-dessus.");
inline const QString BAYES_EMPTY_LINE = QStringLiteral("\n[BayesElo] Aucun résultat extrait — voir sortie brute ci-dessus.");
inline const QString BAYES_EMPTY_STATUS = QStringLiteral("BayesElo : aucun résultat parsé.");
inline const QString DONE_8 = QStringLiteral("✅  Calcul terminé — 8 moteur(s) classé(s).");

// The texts of one column of the results table, top to bottom.
inline QStringList column(const QTableWidget *table, int c)
{
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r)
        cells.append(table->item(r, c) ? table->item(r, c)->text() : QString());
    return cells;
}

// The PGN already in `folder` is kept (an earlier file of the row); without
// one, the two-engine game is written.
inline QString pgn_in(const QString &folder)
{
    const QString pgn = folder + QStringLiteral("/games.pgn");
    if (!QFileInfo::exists(pgn) && !write_bytes(pgn, PGN))
        return QString();
    return pgn;
}

// The stand-in of `mode`, the PGN and rating.txt in `folder`.
inline void use_calculator(WindowFixture &fx, const QString &mode, const QString &folder)
{
    const QString pgn = pgn_in(folder);
    QVERIFY(!pgn.isEmpty());
    const bool ordo = mode == QLatin1String("ordo");
    set_up_run(fx, mode, standin(ordo ? "fake_ordo" : "fake_bayeselo"), {pgn}, folder + QStringLiteral("/rating.txt"));
    RereRIR &w = fx.w();
    QCOMPARE(w._calc_mode, mode);
    if (!ordo)
        return;
    if (read_bytes(pgn) == PGN)
        QCOMPARE(w._engines, (QStringList{QStringLiteral("EngineA"), QStringLiteral("EngineB")}));
    else
        QVERIFY(!w._engines.isEmpty());
}

inline void tick_two_anchors(RereRIR &w)
{
    w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineA"), 3000);
    w.anchor_rows.at(1)->set_anchor(QStringLiteral("EngineB"), 2900);
    QCOMPARE(w._get_anchors().size(), 2);
}

// An earlier ranking on screen, so that a fault that must keep it shows.
inline void show_earlier_ranking(RereRIR &w)
{
    QCOMPARE(w._display(QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt")))), 8);
}

inline QString error_prefix(const QString &mode)
{
    return mode == QLatin1String("ordo") ? QStringLiteral("\n[ERREUR] ") : QStringLiteral("\n[ERREUR BayesElo] ");
}

inline QString error_title(const QString &mode)
{
    return mode == QLatin1String("ordo") ? QStringLiteral("Erreur Ordo") : QStringLiteral("Erreur BayesElo");
}

// Whether the run is to replace rating.txt: a failed run must keep the
// earlier one, and the earlier ranking on screen.
enum class Rating { Kept, Replaced };

// One calculation row: the folder with what the run may touch, the stand-in's
// directives, the window set on the calculator, and what was there just
// before the run button was pressed.
struct CalcScene {
    QTemporaryDir dir;
    QTemporaryDir aux;  // the stand-in's directives and its records
    EarlierFiles earlier;
    WindowFixture fx;
    QStringList names;  // the table's engines when the run was asked for
    QStringList files;  // the folder's listing then

    RereRIR &w() { return fx.w(); }
    QString path(const QString &name) const { return dir.filePath(name); }
};

// With Rating::Kept an earlier rating.txt is in the folder and an earlier
// ranking on screen.
inline void prepare(CalcScene &s, const QString &mode, const QStringList &control, Rating rating,
            const QByteArray &pgn = PGN)
{
    QVERIFY(s.earlier.make(s.dir.path(), rating == Rating::Kept, pgn));
    if (!control.isEmpty())
        set_standin_control(s.aux, control);
    use_calculator(s.fx, mode, s.dir.path());
    if (rating == Rating::Kept)
        show_earlier_ranking(s.w());
}

// True when the scene is ready (QVERIFY(set_up(…))).
inline bool set_up(CalcScene &s, const QString &mode, const QStringList &control, Rating rating,
            const QByteArray &pgn = PGN)
{
    prepare(s, mode, control, rating, pgn);
    return !QTest::currentTestFailed();
}

// Takes note of the table and the folder, then asks for the run.
inline void press_run(CalcScene &s)
{
    s.names = column(s.w().table, 1);
    s.files = entries(s.dir.path());
    s.w().btn_run->click();
}

inline void run_to_end(CalcScene &s, int timeout_ms = RUN_TIMEOUT_MS)
{
    press_run(s);
    wait_idle(s.w(), timeout_ms);
}

// The run changed nothing: the earlier ranking stays, the folder holds what
// it held (no temporary anchors file, no PGN copy) and what the run may touch
// keeps its bytes.
inline void check_nothing_changed(CalcScene &s)
{
    QCOMPARE(column(s.w().table, 1), s.names);
    QCOMPARE(entries(s.dir.path()), s.files);
    QCOMPARE(s.earlier.damaged(), QStringList());
}

// A run that succeeded: the folder gained the rating list and nothing else
// (no temporary anchors file, no PGN copy), and the rest kept its bytes.
inline void check_only_rating_added(CalcScene &s)
{
    QStringList expected = s.files;
    if (!expected.contains(QStringLiteral("rating.txt")))
        expected.append(QStringLiteral("rating.txt"));
    expected.sort();
    QCOMPARE(entries(s.dir.path()), expected);
    QCOMPARE(s.earlier.damaged(), QStringList());
}

// One critical box of the calculator; the console ends with its text and the
// status line carries it. `text` gets the box's text.
inline void check_error_shown(CalcScene &s, const QString &mode, QString *text)
{
    QCOMPARE(s.fx.dialogs->boxes.size(), 1);
    const FakeDialogs::Box box = s.fx.dialogs->boxes.at(0);
    QCOMPARE(box.kind, QStringLiteral("critical"));
    QCOMPARE(box.title, error_title(mode));
    QVERIFY(!box.text.isEmpty());
    const QString console = s.w().console->toPlainText();
    QVERIFY2(console.endsWith(error_prefix(mode) + box.text), qPrintable(console));
    QCOMPARE(s.w().status->currentMessage(), QStringLiteral("Erreur : ") + box.text);
    *text = box.text;
}

// Puts a program named as the calculator of `mode` beside the scene's PGN,
// noting its starts in `marker`, and lets the PGN's detection find it in
// place of the stand-in. Returns its path.
inline QString find_program_beside(CalcScene &s, const QString &mode, const QString &marker)
{
    const QString program = s.path(mode);
    if (!write_marker_program(program, marker, mode == QLatin1String("ordo") ? "fake_ordo" : "fake_bayeselo"))
        return QString();
    s.w()._fle.value(mode)->clear();
    s.w()._choose_pgn(s.path(QStringLiteral("games.pgn")));
    return s.w()._fle.value(mode)->text() == program ? program : QString();
}

// Clicks the run button and, the moment the status line shows `running`
// (the window's checks are done, the calculator not yet started), replaces
// the PGN by a folder of the same name. True when the swap happened.
inline bool run_with_pgn_replaced_by_folder(CalcScene &s, const QString &pgn, const QString &running)
{
    bool swapped = false;
    const auto swap = QObject::connect(s.w().status, &QStatusBar::messageChanged, &s.w(), [&](const QString &message) {
        if (message == running && !swapped)
            swapped = QFile::remove(pgn) && QDir().mkdir(pgn);
    });
    press_run(s);
    QObject::disconnect(swap);
    return swapped;
}
