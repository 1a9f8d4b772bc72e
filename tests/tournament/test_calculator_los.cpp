// The calculators' own likelihood of superiority through the window: a run
// of the bundled ordo with simulations, or of the bundled bayeselo, hands its
// matrix to the tournament view and the Elo tooltips, which name it.
#include "support/files.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include "calc/bayeselo_convert_detail.h"
#include "calc/los_readers.h"
#include "results/rating_list.h"
#include "tournament/game_reader.h"
#include "tournament/model_errors.h"
#include "tournament/cell_text.h"
#include "tournament/tournament_hub.h"
#include "tournament/tournament_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

#ifdef QUORVEL_BUILT_ORDO
const QString kOrdo = QStringLiteral(QUORVEL_BUILT_ORDO);
const QString kBayesElo = QStringLiteral(QUORVEL_BUILT_BAYESELO);
#endif

QStringList folder_files(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The league in a folder of its own, run to its end in the mode given, and
// the tournament view opened on it once its games are read.
// `before_run`, when given, is called once the fields are set (an anchor to
// tick, say).
TournamentWindow *run_league(WindowFixture &fx, const QTemporaryDir &dir, bool bayeselo, bool simulations = true,
                             const std::function<void()> &before_run = {})
{
    RereRIR &w = fx.w();
    const QString pgn = dir.filePath(QStringLiteral("league.pgn"));
    if (!QFileInfo::exists(pgn) && !QFile::copy(fixture_path("league.pgn"), pgn))
        return nullptr;
#ifdef QUORVEL_BUILT_ORDO
    const QString program = bayeselo ? kBayesElo : kOrdo;
#else
    const QString program;
#endif
    set_up_run(fx, bayeselo ? QStringLiteral("bayeselo") : QStringLiteral("ordo"), program, {pgn},
               dir.filePath(QStringLiteral("rating.txt")));
    if (!bayeselo)
        w._chk_simulations->setChecked(simulations);
    if (before_run)
        before_run();
    QSignalSpy ready(w._tournament, &TournamentHub::games_ready);
    w.btn_run->click();
    wait_idle(w, 60000);
    if (w.table->rowCount() != 8)
        return nullptr;
    if (w._tournament->reading() && !ready.wait(10000))
        return nullptr;
    w._btn_tournament->click();
    return w._tournament->window();
}

// Every cell of the view's likelihood tab against the matrix, by name.
void check_tab_shows(TournamentWindow *view, const CalculatorLos &los)
{
    QAbstractItemModel *m = view->los_view->model();
    QCOMPARE(m->rowCount(), 8);
    for (int r = 0; r < 8; ++r) {
        const QString row = m->headerData(r, Qt::Vertical, Qt::ToolTipRole).toString();
        for (int c = 0; c < 8; ++c) {
            const QString col = m->headerData(c, Qt::Vertical, Qt::ToolTipRole).toString();
            const QString shown = m->data(m->index(r, c)).toString();
            if (r == c) {
                QVERIFY(shown.isEmpty());
                continue;
            }
            const std::optional<double> p = los.at(row, col);
            QVERIFY2(p, qPrintable(row + " / " + col));
            QCOMPARE(shown, los_text(*p));
        }
    }
}

// A ± cell against the ERROR `ordo -K` printed. The window works the model
// out at the list's ratings, rounded to a tenth, so that the last digit may
// differ by one where the figure lies close to a half tenth.
bool shows_margin(const QString &cell, double printed)
{
    if (!cell.startsWith(QStringLiteral("±")))
        return false;
    bool ok = false;
    const double shown = cell.mid(1).toDouble(&ok);
    return ok && std::abs(shown - printed) <= 0.1 + 1e-9;
}

// The names and Elos of the ranking the table shows, in its order.
QList<RankedEngine> shown_ranking(const QTableWidget &table)
{
    QList<RankedEngine> ranking;
    for (int r = 0; r < table.rowCount(); ++r) {
        RankedEngine e;
        e.name = table.item(r, 1)->text();
        e.elo = table.item(r, 2)->text().toDouble();
        ranking.append(e);
    }
    return ranking;
}

// The widest gap between two likelihood matrices, over the pairs of `a`'s
// engines; a pair `b` lacks counts as a gap of 1.
double widest_gap(const CalculatorLos &a, const CalculatorLos &b)
{
    double widest = 0;
    for (const QString &x : a.names) {
        for (const QString &y : a.names) {
            if (x == y)
                continue;
            const std::optional<double> other = b.at(x, y);
            widest = std::max(widest, other ? std::abs(*a.at(x, y) - *other) : 1.0);
        }
    }
    return widest;
}

}  // namespace

class TestCalculatorLos : public QObject
{
    Q_OBJECT

private slots:
    void ordo_with_simulations_shows_its_cfs_matrix()
    {
#ifndef QUORVEL_BUILT_ORDO
        QSKIP("built without the bundled calculators");
#else
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        TournamentWindow *view = run_league(fx, dir, false);
        QVERIFY(view);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        // The -C file went with the run.
        QCOMPARE(folder_files(dir.path()),
                 (QStringList{"league.pgn", "rating.csv", "rating.txt"}));
        QVERIFY(w._shown_los);
        QCOMPARE(w._shown_los->origin, CalculatorLosOrigin::OrdoSimulations);

        // The same run by hand (seeded: the same figures) gives the matrix shown.
        QTemporaryDir other;
        QProcess ordo;
        ordo.start(kOrdo, {"-W", "-s", "1000", "-q", "-p", dir.filePath("league.pgn"), "-o",
                           other.filePath("r.txt"), "-C", other.filePath("cfs.csv")});
        QVERIFY(ordo.waitForFinished(60000));
        const std::optional<CalculatorLos> by_hand =
            read_ordo_cfs_matrix(QString::fromUtf8(read_bytes(other.filePath("cfs.csv"))));
        QVERIFY(by_hand);
        QCOMPARE(w._shown_los->names, by_hand->names);
        QCOMPARE(w._shown_los->probability, by_hand->probability);
        check_tab_shows(view, *by_hand);
        QCOMPARE(view->lbl_los_source->text(), i18n::tr("lbl_los_ordo_matrix"));

        // Each Elo's tooltip: the matrix's figure over the next engine, and its source.
        for (int r = 0; r + 1 < w.table->rowCount(); ++r) {
            const QString name = w.table->item(r, 1)->text(), next = w.table->item(r + 1, 1)->text();
            QCOMPARE(w.table->item(r, 2)->toolTip(),
                     i18n::tr("tip_los_next", {{"name", next}, {"p", los_text(*by_hand->at(name, next))}})
                         + QLatin1Char('\n') + i18n::tr("lbl_los_ordo_matrix"));
        }

        // A file loaded afterwards carries no matrix: the estimate comes back.
        w._fle.value(QStringLiteral("pgn"))->setText(dir.filePath("league.pgn"));
        fx.dialogs->file_answers << fixture_path("ordo-rating-sim.txt");
        w._load_result_file();
        QVERIFY(!w._shown_los);
        QCOMPARE(view->lbl_los_source->text(), i18n::tr("lbl_los_ratings"));
#endif
    }

    // Without simulations the ratings are Ordo's and their errors the
    // model's, worked out at them: the ± column shows what `ordo -K` prints,
    // and the likelihood tab, the tooltips and the chart follow the model's
    // covariance, within 2 points of the simulations' own matrix.
    void ordo_without_simulations_shows_the_models_errors()
    {
#ifndef QUORVEL_BUILT_ORDO
        QSKIP("built without the bundled calculators");
#else
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        w.chk_white->setChecked(true);
        TournamentWindow *view = run_league(fx, dir, false, false);
        QVERIFY(view);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(!w._shown_los);
        QTRY_VERIFY_WITH_TIMEOUT(w._tournament->model_errors(), 20000);
        QVERIFY(w._tournament->model_errors()->ok);
        QCOMPARE(w._last_errors, ErrorSource::Model);
        QCOMPARE(w.lbl_count->text(), i18n::tr("lbl_classified_model", {{"n", 8}}));
        QCOMPARE(w.table->horizontalHeaderItem(3)->text(), QStringLiteral("± 95 % · modèle"));

        // The same ratings with the model's errors, printed by the bundled ordo.
        QTemporaryDir other;
        QProcess ordo;
        ordo.start(kOrdo, {"-W", "-K", "-q", "-p", dir.filePath("league.pgn"), "-o", other.filePath("k.txt")});
        QVERIFY(ordo.waitForFinished(60000));
        const RatingTable printed = read_rating_table(QString::fromUtf8(read_bytes(other.filePath("k.txt"))));
        QCOMPARE(printed.entries.size(), 8);
        for (const RatingEntry &e : printed.entries) {
            const QList<QTableWidgetItem *> found = w.table->findItems(e.name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            const int r = found.first()->row();
            QCOMPARE(w.table->item(r, 2)->text(), QString::number(e.elo, 'f', 1));
            QVERIFY2(shows_margin(w.table->item(r, 3)->text(), *e.err_plus), qPrintable(e.name));
        }

        // The tab shows the model's matrix for the ranking and the games.
        const QList<RankedEngine> ranking = shown_ranking(*w.table);
        const QString list = QString::fromUtf8(read_bytes(dir.filePath("rating.txt")));
        const ModelErrors model = model_errors(ranking, read_games(dir.filePath("league.pgn")).table,
                                               model_error_options(list, parse_rating_list(list), {}));
        QVERIFY(model.ok && model.los);
        check_tab_shows(view, *model.los);
        QCOMPARE(view->lbl_los_source->text(), i18n::tr("lbl_los_model_matrix"));
        QVERIFY(w.table->item(0, 2)->toolTip().endsWith(QLatin1Char('\n') + i18n::tr("lbl_los_model_matrix")));
        // The chart draws the errors the table shows.
        for (const RankedEngine &e : w._tournament->ranking())
            QCOMPARE(e.shown_plus.value_or(-1), model.margins.value(e.name));

        // Within 2 points of the simulations' likelihoods.
        ordo.start(kOrdo, {"-W", "-s", "1000", "-q", "-p", dir.filePath("league.pgn"), "-o",
                           other.filePath("s.txt"), "-C", other.filePath("cfs.csv")});
        QVERIFY(ordo.waitForFinished(60000));
        const std::optional<CalculatorLos> simulated =
            read_ordo_cfs_matrix(QString::fromUtf8(read_bytes(other.filePath("cfs.csv"))));
        QVERIFY(simulated);
        const double widest = widest_gap(*model.los, *simulated);
        QVERIFY2(widest <= 0.02, qPrintable(QString::number(widest)));

        // A ranking with errors of its own keeps them: no model for it.
        fx.dialogs->file_answers << fixture_path("ordo-rating-sim.txt");
        w._load_result_file();
        QVERIFY(!w._tournament->model_errors());
        QCOMPARE(w._last_errors, ErrorSource::Simulation);
        QCOMPARE(view->lbl_los_source->text(), i18n::tr("lbl_los_ratings"));
#endif
    }

    void bayeselo_shows_its_los_matrix()
    {
#ifndef QUORVEL_BUILT_ORDO
        QSKIP("built without the bundled calculators");
#else
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        TournamentWindow *view = run_league(fx, dir, true);
        QVERIFY(view);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(w._shown_los);
        QCOMPARE(w._shown_los->origin, CalculatorLosOrigin::BayesEloLos);

        QProcess bayeselo;
        bayeselo.setWorkingDirectory(dir.path());
        bayeselo.start(kBayesElo, {});
        bayeselo.write("readpgn league.pgn\nelo\nmm\nexactdist\nratings\nlos\nx\nx\n");
        bayeselo.closeWriteChannel();
        QVERIFY(bayeselo.waitForFinished(60000));
        const QString printed = QString::fromUtf8(bayeselo.readAll());
        QStringList names;
        for (const RatingEntry &e : bayeselo::read_table(printed).entries)
            names.append(e.name);
        const std::optional<CalculatorLos> by_hand = read_bayeselo_los(printed, names);
        QVERIFY(by_hand);
        check_tab_shows(view, *by_hand);
        QCOMPARE(view->lbl_los_source->text(), i18n::tr("lbl_los_bayes_matrix"));
        QVERIFY(w.table->item(0, 2)->toolTip().endsWith(QLatin1Char('\n') + i18n::tr("lbl_los_bayes_matrix")));

        // Clearing the ranking drops its matrix.
        w._clear_results();
        QVERIFY(!w._shown_los);
#endif
    }

    // The copied command names its own -C file and removes it after Ordo.
    // The folder's name holds "-C" itself, as a temporary folder's random
    // suffix may: only the option word counts.
    void copied_ordo_command_removes_its_matrix()
    {
#ifndef QUORVEL_BUILT_ORDO
        QSKIP("built without the bundled calculators");
#else
        QTemporaryDir top;
        const QDir dir(top.filePath(QStringLiteral("games-C")));
        QVERIFY(QDir().mkpath(dir.path()));
        QVERIFY(QFile::copy(fixture_path("league.pgn"), dir.filePath("league.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        set_up_run(fx, QStringLiteral("ordo"), kOrdo, {dir.filePath("league.pgn")}, dir.filePath("rating.txt"));
        w._chk_simulations->setChecked(true);
        w._btn_copy->click();
        const QString copied = QApplication::clipboard()->text();
        const QString cfs = dir.filePath("rating_cfs_tmp.csv");
        QVERIFY2(copied.contains(QStringLiteral(" -C ") + cfs), qPrintable(copied));
        QVERIFY2(copied.endsWith(QStringLiteral("\nrm -f -- ") + cfs), qPrintable(copied));
        QProcess sh;
        sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), copied});
        QVERIFY(sh.waitForFinished(60000));
        QCOMPARE(sh.exitCode(), 0);
        QCOMPARE(folder_files(dir.path()), (QStringList{"league.pgn", "rating.csv", "rating.txt"}));
        // Without simulations there is no matrix to ask for, nor to remove.
        w._chk_simulations->setChecked(false);
        w._btn_copy->click();
        const QString plain = QApplication::clipboard()->text();
        QVERIFY2(plain.contains(QStringLiteral("-o ") + dir.filePath("rating.txt")), qPrintable(plain));
        QVERIFY2(!plain.contains(QStringLiteral(" -C ")), qPrintable(plain));
        QVERIFY2(!plain.contains(QStringLiteral("_cfs_tmp")), qPrintable(plain));
        QVERIFY2(!plain.contains(QLatin1Char('\n')), qPrintable(plain));
#endif
    }

    // Without simulations, with an anchor ticked: the anchor's row shows the
    // anchor word and no figure, every other ± is the model's 95 % margin as
    // `ordo -K` prints it with the same anchor, and the likelihood tab is the
    // model's matrix, within 2 points of 10,000 simulated tournaments.
    void ordo_without_simulations_with_an_anchor_shows_the_models_errors()
    {
#ifndef QUORVEL_BUILT_ORDO
        QSKIP("built without the bundled calculators");
#else
        const QString anchor = QStringLiteral("RubiChess 20220223");
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        bool ticked = false;
        w.chk_white->setChecked(false);  // the white advantage held at 0
        TournamentWindow *view = run_league(fx, dir, false, false, [&] {
            AnchorRow *row = w.anchor_rows.at(2);
            QTRY_VERIFY_WITH_TIMEOUT(row->combo->findText(anchor) >= 0, 20000);
            row->set_anchor(anchor, 3500);
            ticked = w._get_anchors().size() == 1;
        });
        QVERIFY(ticked);
        QVERIFY(view);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(!w._shown_los);
        QTRY_VERIFY_WITH_TIMEOUT(w._tournament->model_errors(), 20000);
        QVERIFY(w._tournament->model_errors()->ok);
        QCOMPARE(w._tournament->model_errors()->anchors, QStringList{anchor});
        QCOMPARE(w._last_errors, ErrorSource::Model);
        QCOMPARE(w.lbl_count->text(), i18n::tr("lbl_classified_model", {{"n", 8}}));
        QCOMPARE(w.table->horizontalHeaderItem(3)->text(), QStringLiteral("± 95 % · modèle"));

        // The bundled ordo with the same anchor and the model's errors.
        QTemporaryDir other;
        QProcess ordo;
        ordo.start(kOrdo, {"-K", "-A", anchor, "-a", "3500", "-q", "-p", dir.filePath("league.pgn"), "-o",
                           other.filePath("k.txt")});
        QVERIFY(ordo.waitForFinished(60000));
        QCOMPARE(ordo.exitCode(), 0);
        const RatingTable printed = read_rating_table(QString::fromUtf8(read_bytes(other.filePath("k.txt"))));
        QCOMPARE(printed.entries.size(), 8);
        int anchors_seen = 0;
        for (const RatingEntry &e : printed.entries) {
            const QList<QTableWidgetItem *> found = w.table->findItems(e.name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            const int r = found.first()->row();
            QCOMPARE(w.table->item(r, 2)->text(), QString::number(e.elo, 'f', 1));
            if (e.name == anchor) {
                ++anchors_seen;
                QVERIFY(e.anchor);
                QCOMPARE(e.elo, 3500.0);
                QCOMPARE(w.table->item(r, 3)->text(), i18n::tr("lbl_anchor_error"));
                continue;
            }
            QVERIFY2(e.err_plus && *e.err_plus > 50, qPrintable(e.name));
            QVERIFY2(shows_margin(w.table->item(r, 3)->text(), *e.err_plus), qPrintable(e.name));
        }
        QCOMPARE(anchors_seen, 1);

        // The tab shows the model's matrix, computed here from the same list.
        const QList<RankedEngine> ranking = shown_ranking(*w.table);
        const QString list = QString::fromUtf8(read_bytes(dir.filePath("rating.txt")));
        const ModelErrors model = model_errors(ranking, read_games(dir.filePath("league.pgn")).table,
                                               model_error_options(list, parse_rating_list(list), w._get_anchors()));
        QVERIFY(model.ok && model.los);
        QCOMPARE(model.anchors, QStringList{anchor});
        check_tab_shows(view, *model.los);
        QCOMPARE(view->lbl_los_source->text(), i18n::tr("lbl_los_model_matrix"));
        // The chart draws the errors the table shows; the anchor has none.
        for (const RankedEngine &e : w._tournament->ranking()) {
            if (e.name == anchor)
                QVERIFY(!e.shown_plus);
            else
                QCOMPARE(e.shown_plus.value_or(-1), model.margins.value(e.name));
        }

        // Within 2 points of the simulations' likelihoods with the same anchor.
        ordo.start(kOrdo, {"-s", "10000", "-A", anchor, "-a", "3500", "-q", "-p", dir.filePath("league.pgn"), "-o",
                           other.filePath("s.txt"), "-C", other.filePath("cfs.csv")});
        QVERIFY(ordo.waitForFinished(60000));
        const std::optional<CalculatorLos> simulated =
            read_ordo_cfs_matrix(QString::fromUtf8(read_bytes(other.filePath("cfs.csv"))));
        QVERIFY(simulated);
        const double widest = widest_gap(*model.los, *simulated);
        QVERIFY2(widest <= 0.02, qPrintable(QString::number(widest)));
#endif
    }
};

QTEST_MAIN(TestCalculatorLos)
#include "test_calculator_los.moc"
