// The calculators' own likelihood of superiority through the window: a run
// of the bundled ordo with simulations, or of the bundled bayeselo, hands its
// matrix to the tournament view and the Elo tooltips, which name it.
#include "support/files.h"
#include "support/window_fixture.h"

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
TournamentWindow *run_league(RereRIR &w, const QTemporaryDir &dir, bool bayeselo, bool simulations = true)
{
    const QString pgn = dir.filePath(QStringLiteral("league.pgn"));
    if (!QFileInfo::exists(pgn) && !QFile::copy(fixture_path("league.pgn"), pgn))
        return nullptr;
#ifdef QUORVEL_BUILT_ORDO
    w._fle.value(QStringLiteral("ordo"))->setText(kOrdo);
    w._fle.value(QStringLiteral("bayeselo"))->setText(kBayesElo);
#endif
    w._fle.value(QStringLiteral("pgn"))->setText(pgn);
    w._fle.value(QStringLiteral("out_txt"))->setText(dir.filePath(QStringLiteral("rating.txt")));
    if (bayeselo)
        w._rb_bayeselo->click();
    else
        w.chk_sim->setChecked(simulations);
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
        TournamentWindow *view = run_league(w, dir, false);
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
        TournamentWindow *view = run_league(w, dir, false, false);
        QVERIFY(view);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(!w._shown_los);
        QTRY_VERIFY_WITH_TIMEOUT(w._tournament->model_errors(), 20000);
        QVERIFY(w._tournament->model_errors()->ok);
        QCOMPARE(w._last_errors, int(ErrorSource::Model));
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
            QCOMPARE(w.table->item(r, 3)->text(), QStringLiteral("±") + QString::number(*e.err_plus, 'f', 1));
        }

        // The tab shows the model's matrix for the ranking and the games.
        QList<RankedEngine> ranking;
        for (int r = 0; r < w.table->rowCount(); ++r) {
            RankedEngine e;
            e.name = w.table->item(r, 1)->text();
            e.elo = w.table->item(r, 2)->text().toDouble();
            ranking.append(e);
        }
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
        double widest = 0;
        for (const QString &a : model.los->names) {
            for (const QString &b : model.los->names) {
                if (a != b)
                    widest = std::max(widest, std::abs(*model.los->at(a, b) - *simulated->at(a, b)));
            }
        }
        QVERIFY2(widest <= 0.02, qPrintable(QString::number(widest)));

        // A ranking with errors of its own keeps them: no model for it.
        fx.dialogs->file_answers << fixture_path("ordo-rating-sim.txt");
        w._load_result_file();
        QVERIFY(!w._tournament->model_errors());
        QCOMPARE(w._last_errors, int(ErrorSource::Simulation));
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
        TournamentWindow *view = run_league(w, dir, true);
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
    void copied_ordo_command_removes_its_matrix()
    {
#ifndef QUORVEL_BUILT_ORDO
        QSKIP("built without the bundled calculators");
#else
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture_path("league.pgn"), dir.filePath("league.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value(QStringLiteral("ordo"))->setText(kOrdo);
        w._fle.value(QStringLiteral("pgn"))->setText(dir.filePath("league.pgn"));
        w._fle.value(QStringLiteral("out_txt"))->setText(dir.filePath("rating.txt"));
        w.chk_sim->setChecked(true);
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
        // Without simulations there is no matrix to ask for.
        w.chk_sim->setChecked(false);
        w._btn_copy->click();
        QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("-C")));
#endif
    }
};

QTEST_MAIN(TestCalculatorLos)
#include "test_calculator_los.moc"
