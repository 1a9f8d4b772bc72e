// The tournament view through the window's seams: its button, the ranking it
// follows, the language, the exports and the LOS tooltips of the ranking.
#include "support/box_checks.h"
#include "support/files.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include "ratingcore/game_table.h"
#include "results/rating_list.h"
#include "tournament/chart_svg.h"
#include "tournament/tournament_hub.h"
#include "tournament/tournament_models.h"
#include "tournament/tournament_window.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineSeries>
#include <QScatterSeries>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

namespace {

// Shows Ordo's ranking of league.pgn with that PGN in the field and waits
// for its games.
void show_league(RereRIR &w)
{
    // The path goes in before the ranking is shown, so that the display finds a PGN to read. It
    // needs no wait of its own, since the games are checked further down.
    w._fle.value(QStringLiteral("pgn"))->setText(fixture_path("league.pgn"));
    // The spy must exist before the display: QSignalSpy records only what is emitted after it is
    // built, and wait() looks for a new emission.
    QSignalSpy ready(w._tournament, &TournamentHub::games_ready);
    QVERIFY(w._display(QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt")))) > 0);
    // The games come back through the event loop, never within the display.
    QVERIFY(w._tournament->reading());
    QVERIFY(ready.wait(10000));
    QVERIFY(w._tournament->cross_table());
}

// Chooses the engine `name` past the no-engine item, even when it bears that
// item's text.
void choose_engine(QComboBox *combo, const QString &name)
{
    // Starting at 1 leaves out item 0. A search by text over the whole list would stop at item 0
    // when an engine bears the same text, and would leave the anchor unset. A name that is not
    // found fails the test with that name in the message.
    for (int i = 1; i < combo->count(); ++i) {
        if (combo->itemText(i) == name) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no engine %1 to choose").arg(name)));
}

// An invalid QVariant turns into an empty string here, so a cell without data compares equal to
// QString(). A test that must tell the two apart reads the model directly.
QString cell(QAbstractItemModel *m, int r, int c, int role = Qt::DisplayRole)
{
    return m->data(m->index(r, c), role).toString();
}

}  // namespace

// QTest runs the private slots in the order they are declared, and a slot whose name ends in _data
// fills the rows of the slot named before the suffix. The class holds no fields: a test that needs
// the main window builds its own WindowFixture, so its window ends with the test.
class TestTournamentView : public QObject
{
    Q_OBJECT

private slots:
    void button_follows_ranking_and_pgn()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QVERIFY(w._btn_tournament);
        QCOMPARE(w._btn_tournament->text(), i18n::tr("btn_tournament"));
        QVERIFY(!w._btn_tournament->isEnabled());
        show_league(w);
        QVERIFY(w._btn_tournament->isEnabled());
        // The ranking is still on screen here, so this shows that the button needs a PGN that
        // exists as well. The state follows the text at once, without a turn of the event loop.
        w._fle.value(QStringLiteral("pgn"))->setText(QStringLiteral("/nonexistent/x.pgn"));
        QVERIFY(!w._btn_tournament->isEnabled());
        w._fle.value(QStringLiteral("pgn"))->setText(fixture_path("league.pgn"));
        QVERIFY(w._btn_tournament->isEnabled());
        // The field still names league.pgn at this point: a usable PGN without a ranking is not
        // enough either.
        w._clear_results();
        QVERIFY(!w._btn_tournament->isEnabled());
    }

    void cross_table_in_ranking_order()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_league(w);
        w._btn_tournament->click();
        // The hub has no window until the button is clicked, so window() is read after the click.
        TournamentWindow *view = w._tournament->window();
        QVERIFY(view && view->isVisible());
        QVERIFY(!view->isModal());
        QCOMPARE(view->tabs->count(), 3);

        // Rows follow the ranking table, best first.
        QAbstractItemModel *m = view->cross_view->model();
        QCOMPARE(m->rowCount(), w.table->rowCount());
        // One column for each opponent plus the total: 8 engines give 9 columns. Engine names are
        // in the headers and not in a column, so row r and column r stand for the same engine.
        QCOMPARE(m->columnCount(), w.table->rowCount() + 1);
        for (int r = 0; r < w.table->rowCount(); ++r)
            QCOMPARE(m->headerData(r, Qt::Vertical, Qt::ToolTipRole).toString(), w.table->item(r, 1)->text());
        // Ordo lists rofChade first and SlowChess second: four draws.
        QCOMPARE(w.table->item(0, 1)->text(), QStringLiteral("rofChade 2.321"));
        // A cell reads points over games, seen from the row's engine: four draws at half a point
        // give 2 out of 4.
        QCOMPARE(cell(m, 0, 1), QStringLiteral("2/4"));
        QVERIFY(cell(m, 0, 1, Qt::ToolTipRole).contains(QStringLiteral("0 victoire(s), 4 nulle(s), 0 défaite(s)")));
        // The diagonal would pit an engine against itself, so it stays empty.
        QCOMPARE(cell(m, 0, 0), QString());
        // The total sums the row: 7 opponents at 4 games each make 28 games.
        QCOMPARE(cell(m, 0, m->columnCount() - 1), QStringLiteral("16.5/28"));
        QCOMPARE(m->headerData(m->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 i18n::tr("col_total"));
        // 8 engines form 28 pairings, and 4 games in each make 112. Every game counts once here,
        // though it enters the totals of two rows.
        QVERIFY(view->lbl_games->text().startsWith(QStringLiteral("112 ")));
    }

    void view_follows_a_new_ranking_and_the_language()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_league(w);
        w._btn_tournament->click();
        TournamentWindow *view = w._tournament->window();
        const QString french_title = view->windowTitle();
        QCOMPARE(french_title, i18n::tr("grp_tournament"));

        // The window stays open through the switch, so the same view pointer must show the new
        // texts: titles, tabs, tooltips and labels are translated in place.
        w._set_lang(QStringLiteral("en"));
        QCOMPARE(view->windowTitle(), QStringLiteral("Tournament — at a glance"));
        QCOMPARE(view->tabs->tabText(0), QStringLiteral("Cross table"));
        QCOMPARE(w._btn_tournament->text(), QStringLiteral("🏆 Tournament"));
        QVERIFY(cell(view->cross_view->model(), 0, 1, Qt::ToolTipRole).contains(QStringLiteral("4 draw(s)")));
        QVERIFY(view->lbl_los_source->text().startsWith(QStringLiteral("From each pairing's wins")));

        // A new ranking (two engines only) rebuilds the view; the other
        // engines of the PGN are not added, their games count nowhere.
        QList<RatingEntry> two{{1, QStringLiteral("Minic 3.18"), 2500.0, 3.0, 4, 75, {}, {}},
                               {2, QStringLiteral("Nemorino 6.11"), 2400.0, 1.0, 4, 25, {}, {}}};
        // The PGN is unchanged, so the games already read serve the new ranking and the model can
        // be checked without waiting for a signal.
        w._display(write_rating_list(two));
        QAbstractItemModel *m = view->cross_view->model();
        QCOMPARE(m->headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(), QStringLiteral("Minic 3.18"));
        QCOMPARE(m->rowCount(), 2);
        // With two engines, column 1 is the only opponent and column 2 the total, so both must
        // show the same score. Had games against the six other engines been counted, the total
        // would be larger.
        QCOMPARE(cell(m, 0, 2), cell(m, 0, 1));
        QVERIFY(cell(m, 0, 1).endsWith(QStringLiteral("/4")));
        QCOMPARE(view->los_view->model()->rowCount(), 2);
        // Both ranked engines played in the league, so a ranking of only part of the PGN's engines
        // does not count as another event.
        QVERIFY(!view->lbl_other_event->isVisible());
    }

    // A ranking of another event than the PGN named: the view says so and
    // merges nothing, whichever of the two changed last; the PGN's own
    // ranking brings the tables back.
    void ranking_of_another_event_is_not_merged_data()
    {
        QTest::addColumn<bool>("pgn_changes");
        QTest::newRow("result of another event shown") << false;
        QTest::newRow("PGN of another event chosen") << true;
    }

    void ranking_of_another_event_is_not_merged()
    {
        QFETCH(bool, pgn_changes);
        QTemporaryDir dir;
        // Season B: ten engines, two of them from the league.
        QStringList season_b;
        for (int i = 0; i < 8; ++i)
            season_b.append(QStringLiteral("Season B engine %1").arg(i));
        season_b << QStringLiteral("Minic 3.18") << QStringLiteral("Koivisto 7.15_L1");
        QByteArray b_games;
        QList<RatingEntry> b_ranking;
        // The engines form a ring: each one has White against the next, and the modulo pairs the
        // last with the first. That makes ten drawn games, two for each engine, which agrees with
        // the 1.0 point out of 2 and the 50 % in the ranking.
        for (int i = 0; i < season_b.size(); ++i) {
            const QString next = season_b.at((i + 1) % season_b.size());
            b_games += QStringLiteral("[White \"%1\"]\n[Black \"%2\"]\n[Result \"1/2-1/2\"]\n\n1. e4 1/2-1/2\n\n")
                           .arg(season_b.at(i), next)
                           .toUtf8();
            b_ranking.append({i + 1, season_b.at(i), 2500.0 - i, 1.0, 2, 50, {}, {}});
        }
        const QString b_pgn = write_in(dir, "season-b.pgn", b_games);

        WindowFixture fx;
        RereRIR &w = fx.w();
        show_league(w);
        w._btn_tournament->click();
        TournamentWindow *view = w._tournament->window();
        QCOMPARE(view->cross_view->model()->rowCount(), 8);

        // These are the numbers the message must show: how many ranked engines played in the PGN,
        // and how many are ranked. Season B's ranking over the league's PGN gives 2 of 10; the
        // league's ranking over season B's PGN gives 2 of 8.
        int played = 2;
        int ranked = 10;
        // Only a change of PGN starts a read and needs a wait. A new ranking is compared with the
        // league games already in memory, so its result is there when _display returns.
        if (pgn_changes) {
            // The league's ranking stays on screen; season B's PGN is named.
            QSignalSpy ready(w._tournament, &TournamentHub::games_ready);
            w._fle.value(QStringLiteral("pgn"))->setText(b_pgn);
            QVERIFY(ready.wait(10000));
            played = 2;
            ranked = 8;
        } else {
            // Season B's result shown while the league's PGN is named.
            QVERIFY(w._display(write_rating_list(b_ranking)) > 0);
        }
        // isVisible() is true only when the parents are shown too, which is why the view was
        // opened before the change.
        QVERIFY(view->lbl_other_event->isVisible());
        QCOMPARE(view->lbl_other_event->text(),
                 i18n::tr("lbl_other_event", {{"played", played}, {"n", ranked}}));
        QCOMPARE(view->cross_view->model()->rowCount(), 0);
        QCOMPARE(view->los_view->model()->rowCount(), 0);
        int points = 0;
        // Engines are drawn as scatter series, so their points are summed over the whole chart;
        // line series hold error bars and are passed over.
        for (QAbstractSeries *series : view->chart_view->chart()->series()) {
            if (auto *scatter = qobject_cast<QScatterSeries *>(series))
                points += scatter->count();
        }
        QCOMPARE(points, 0);
        QVERIFY(w._tournament->cross_table() == nullptr);
        w._set_lang(QStringLiteral("en"));
        QVERIFY(view->lbl_other_event->text().startsWith(QStringLiteral("This ranking does not come from this PGN")));

        // Each ranking with its own PGN: the tables come back.
        QSignalSpy ready(w._tournament, &TournamentHub::games_ready);
        // The way back depends on which ranking is on screen: the league's when the PGN was
        // changed, season B's otherwise. Naming the matching file must signal games_ready again
        // and restore 8 or 10 rows.
        if (pgn_changes) {
            w._fle.value(QStringLiteral("pgn"))->setText(fixture_path("league.pgn"));
        } else {
            w._fle.value(QStringLiteral("pgn"))->setText(b_pgn);
        }
        QVERIFY(ready.wait(10000));
        QVERIFY(!view->lbl_other_event->isVisible());
        QCOMPARE(view->cross_view->model()->rowCount(), pgn_changes ? 8 : 10);
        QCOMPARE(view->los_view->model()->rowCount(), pgn_changes ? 8 : 10);
    }

    // Column 2 of the ranking table holds the Elo. Its tooltip is there as soon as the games are
    // read, before the tournament window exists, and it ends with a line saying where the
    // likelihood comes from.
    void elo_tooltips_give_los_against_the_next_engine()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_league(w);
        // Without the calculator's own errors: the pair's own games.
        // rofChade - SlowChess: four draws, nothing decided.
        QCOMPARE(w.table->item(0, 2)->toolTip(),
                 i18n::tr("tip_los_next", {{"name", QStringLiteral("SlowChess Blitz 2.83 avx2")}, {"p", "50.0"}})
                     + QLatin1Char('\n') + i18n::tr("lbl_los_games"));
        // The last engine has none below it.
        QVERIFY(w.table->item(w.table->rowCount() - 1, 2)->toolTip().isEmpty());
        // Every other Elo carries one, matching the matrix's value.
        const TournamentWindow *none = w._tournament->window();
        QVERIFY(!none);
        w._btn_tournament->click();
        QAbstractItemModel *los = w._tournament->window()->los_view->model();
        // The matrix cell at row r, column r + 1 is the chance that an engine is stronger than the
        // one ranked just below it. The bound stops one row short, as the last engine has no such
        // cell: 8 rows give 7 comparisons.
        for (int r = 0; r + 1 < w.table->rowCount(); ++r)
            QVERIFY2(w.table->item(r, 2)->toolTip().contains(cell(los, r, r + 1) + QStringLiteral(" %")),
                     qPrintable(w.table->item(r, 2)->toolTip()));
    }

    // With the calculator's own errors the matrix, the tooltips and the chart
    // use them; an anchor is drawn apart.
    void own_errors_drive_the_likelihood_and_the_chart()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_league(w);
        // The ranking is made by hand, with names taken from the table so that they match the PGN.
        // Elo falls by 50 a row, from 2400 to 2050, and row 3 is the anchor, whose errors keep
        // their default values.
        QList<RankedEngine> ranking;
        for (int r = 0; r < w.table->rowCount(); ++r) {
            RankedEngine e;
            e.name = w.table->item(r, 1)->text();
            e.elo = 2400.0 - 50.0 * r;
            e.anchor = r == 3;
            // 95 % bounds of a standard deviation of 25.
            if (!e.anchor)
                e.err_plus = e.err_minus = e.shown_plus = e.shown_minus = 25.0 * 1.959963984540054;
            ranking.append(e);
        }
        // The hub is called directly, without _display, so the ranking table keeps its rows and
        // only what the hub derives from the ranking changes. The PGN is the one already read, so
        // no wait is needed.
        w._tournament->follow(ranking, fixture_path("league.pgn"));
        // 50 points apart, standard deviations 25 and 25: Phi(50 / 35.36).
        QCOMPARE(w.table->item(0, 2)->toolTip(),
                 i18n::tr("tip_los_next", {{"name", ranking.at(1).name}, {"p", "92.1"}}) + QLatin1Char('\n')
                     + i18n::tr("lbl_los_ratings"));
        // Next to the anchor only the other engine's error counts: Phi(2).
        QCOMPARE(w.table->item(2, 2)->toolTip(),
                 i18n::tr("tip_los_next", {{"name", ranking.at(3).name}, {"p", "97.7"}}) + QLatin1Char('\n')
                     + i18n::tr("lbl_los_ratings"));

        w._btn_tournament->click();
        TournamentWindow *view = w._tournament->window();
        QCOMPARE(view->lbl_los_source->text(), i18n::tr("lbl_los_ratings"));
        // The variances add up: the square root of 25² + 25² is 35.36, and 50 / 35.36 is 1.41, for
        // which the normal distribution gives 92.1 %. The mirrored cell holds the rest, 7.9 %.
        QCOMPARE(cell(view->los_view->model(), 0, 1), QStringLiteral("92.1"));
        QCOMPARE(cell(view->los_view->model(), 1, 0), QStringLiteral("7.9"));
        // Starting at -1 tells a series that is absent from one that is there but empty, which
        // would count 0.
        int anchors = -1, engines = -1, bars = 0;
        for (QAbstractSeries *series : view->chart_view->chart()->series()) {
            if (auto *points = qobject_cast<QScatterSeries *>(series)) {
                // The anchor's series is recognised by its translated name, so the language must
                // not change between opening the view and this check.
                if (points->name() == i18n::tr("lbl_chart_anchor"))
                    anchors = points->count();
                else
                    engines = points->count();
            } else if (qobject_cast<QLineSeries *>(series)) {
                // Each error bar is a line series of its own, so counting series counts the
                // engines drawn with an error.
                ++bars;
            }
        }
        QCOMPARE(anchors, 1);
        QCOMPARE(engines, 7);
        QCOMPARE(bars, 7);  // the anchor has no error to draw
    }

    void exports_write_their_files()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_league(w);
        w._btn_tournament->click();
        TournamentWindow *view = w._tournament->window();
        QTemporaryDir dir;
        const QString cross = dir.filePath(QStringLiteral("cross.csv"));
        const QString los = dir.filePath(QStringLiteral("los.csv"));
        const QString png = dir.filePath(QStringLiteral("chart.png"));
        const QString svg = dir.filePath(QStringLiteral("chart.svg"));
        // The fake dialogs hand out these answers one by one, so their order must be that of the
        // clicks below.
        fx.dialogs->file_answers << cross << los << png << svg;
        view->btn_cross_csv->click();
        view->btn_los_csv->click();
        view->tabs->setCurrentIndex(2);
        view->btn_png->click();
        view->btn_svg->click();
        // An export that succeeds shows no message box. The list must also be empty here for the
        // failure further down to be entry 0.
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(fx.dialogs->file_asks.size(), 4);
        QCOMPARE(fx.dialogs->file_asks.at(0).dir, QStringLiteral(QUORVEL_FIXTURES "/cross_table.csv"));
        QCOMPARE(fx.dialogs->file_asks.at(3).filter, QStringLiteral("SVG (*.svg)"));

        // Splitting at the line feed gives the header, 8 engines and an empty piece after the
        // final line end, 10 in all. Lines end in CR LF, so each line but that last piece keeps
        // its \r.
        const QList<QByteArray> cross_lines = read_bytes(cross).split('\n');
        QCOMPARE(cross_lines.size(), 8 + 2);
        // The corner cell is empty, then every opponent takes two columns, points and games, so
        // that a spreadsheet gets plain numbers and not "2/4". The dash is not ASCII, hence the
        // comparison in UTF-8.
        QVERIFY(cross_lines.at(0).startsWith(QStringLiteral(",rofChade 2.321 — points,rofChade 2.321 — parties,"
                                                            "SlowChess Blitz 2.83 avx2 — points,").toUtf8()));
        // After the name come the two empty fields of the diagonal, then 2 points in 4 games
        // against the second engine.
        QVERIFY(cross_lines.at(1).startsWith("rofChade 2.321,,,2,4,"));
        QVERIFY(cross_lines.at(1).endsWith(",16.5,28\r"));
        QVERIFY(read_bytes(los).startsWith(",rofChade 2.321,"));
        // A PNG file starts with the byte 0x89 followed by the letters PNG, so this proves the
        // format without decoding the image.
        QVERIFY(read_bytes(png).startsWith("\x89PNG"));
        const QByteArray svg_bytes = read_bytes(svg);
        QVERIFY(svg_bytes.contains("<svg"));
        QVERIFY(svg_bytes.contains("rofChade 2.321"));

        // A failed write is reported with the facility's reason.
        fx.dialogs->file_answers << QStringLiteral("/nonexistent/dir/cross.csv");
        view->btn_cross_csv->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_save_err", "No such file or directory");
    }

    void a_pgn_without_finished_games_counts_none()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QTemporaryDir dir;
        // A single tag with no Black, no Result and no moves: the smallest input that starts a
        // game without finishing it.
        const QString path = write_in(dir, "unfinished.pgn", "[White \"A\"]\n");
        w._fle.value(QStringLiteral("pgn"))->setText(path);
        QSignalSpy ready(w._tournament, &TournamentHub::games_ready);
        w._display(QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt"))));
        // wait() only sees emissions that come after it is called, so a signal that came during
        // the display is looked for first. Without the count, such a signal would be missed and
        // the wait would run out.
        QVERIFY(ready.count() > 0 || ready.wait(10000));
        // One game without a result: nothing counted, one skipped, no crash;
        // no engine of the ranking played.
        w._btn_tournament->click();
        QVERIFY(w._tournament->window()->lbl_games->text().startsWith(QStringLiteral("0 ")));
        QCOMPARE(w._tournament->window()->lbl_other_event->text(),
                 i18n::tr("lbl_other_event", {{"played", 0}, {"n", 8}}));
        // The model has no rows here, so index(0, 1) is invalid, and asking for its data must give
        // an invalid QVariant. The cell() helper would hide the difference from an empty text.
        QCOMPARE(w._tournament->window()->cross_view->model()->data(
                     w._tournament->window()->cross_view->model()->index(0, 1)),
                 QVariant());
    }

    // A read that lasts beyond a blink shows its progress.
    void progress_shows_after_a_blink()
    {
        WindowFixture fx(false);
        FakeDialogs fake;
        // The view is built without a hub, so the test itself plays the part of the reader and
        // decides when the read starts and ends.
        TournamentWindow view(fake, nullptr);
        view.show();
        view.set_reading(true);
        // The bar stays hidden when a read starts, so that a short one does not make it flash. Its
        // value and the label are already kept up to date meanwhile.
        QVERIFY(!view.progress->isVisible());
        view.set_progress(250, 1000);
        QCOMPARE(view.progress->value(), 250);
        QCOMPARE(view.lbl_games->text(), i18n::tr("lbl_reading_games"));
        // This macro runs the event loop while it waits, which lets the delay pass; a plain check
        // would never see the bar appear. The end of the read hides it at once.
        QTRY_VERIFY_WITH_TIMEOUT(view.progress->isVisible(), 2000);
        view.set_reading(false);
        QVERIFY(!view.progress->isVisible());
    }

    // A second display of the same file does not read it again.
    void games_are_read_once_per_file_version()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_league(w);
        const auto first = w._tournament->cross_table();
        w._display(QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt"))));
        // After the first display of this file reading() was true, as show_league checks. Here it
        // is false straight away and the table is already there, so no second read was started.
        QVERIFY(!w._tournament->reading());
        QVERIFY(w._tournament->cross_table());
        QCOMPARE(w._tournament->cross_table()->games(), first->games());
    }

    void geometry_is_remembered()
    {
        WindowFixture fx;
        show_league(fx.w());
        // The window is reached through fx-> each time, as a reference taken here would dangle
        // once the fixture's window is replaced below.
        fx->_btn_tournament->click();
        // An odd size, so that a default size is unlikely to pass the last check by chance.
        fx->_tournament->window()->resize(731, 457);
        fx->_tournament->window()->close();
        QVERIFY(!QSettings(QLatin1String(ORG), QLatin1String(APP)).value("tournament_geometry").toByteArray().isEmpty());
        // The first main window is destroyed before the second is built, so the size can only come
        // back through the settings written when the view was closed.
        fx.window.reset();
        fx.make();
        show_league(fx.w());
        fx->_btn_tournament->click();
        QCOMPARE(fx->_tournament->window()->size(), QSize(731, 457));
    }

    // 320 engines: the matrix is painted from a model, and building and
    // painting it stays well within interactive times.
    void three_hundred_twenty_engines()
    {
        ratingcore::GameTable games;
        QStringList order;
        for (int i = 0; i < 320; ++i)
            order.append(QStringLiteral("Engine number %1 with a long name").arg(i));
        // Each ordered pair gives one game, so two engines meet twice, once with each colour: 320
        // × 319 = 102080 games in half as many pairings. The sum i + j is the same both ways, so a
        // pair either draws both games or wins one each.
        for (int i = 0; i < 320; ++i)
            for (int j = 0; j < 320; ++j)
                if (i != j)
                    games.add_game(games.intern(order.at(i).toStdString()), games.intern(order.at(j).toStdString()),
                                   (i + j) % 3 == 0 ? ratingcore::Outcome::Draw : ratingcore::Outcome::WhiteWin);
        auto table = std::make_shared<const CrossTable>(CrossTable::build(games, order));
        QCOMPARE(table->pairings(), 320 * 319 / 2);

        WindowFixture fx(false);
        Dialogs *dialogs = nullptr;
        FakeDialogs fake;
        dialogs = &fake;
        TournamentWindow view(*dialogs, nullptr);
        QList<RankedEngine> ranking;
        // The values follow the order of the struct's fields, so a field added or moved there must
        // be matched here.
        for (int i = 0; i < 320; ++i)
            ranking.append({order.at(i), 3000.0 - i, 10.0, 10.0, false, 10.0, 10.0});
        QElapsedTimer timer;
        // The clock covers handing over the data, the layout and the painting of the first two
        // tabs; the game table is built before it starts.
        timer.start();
        view.set_ranking(ranking);
        view.set_games(table);
        view.resize(1000, 700);
        view.show();
        // grab() paints the widget before it returns, without an event loop, so the cost of
        // painting falls within the measured time.
        view.grab();
        view.tabs->setCurrentIndex(1);
        view.grab();
        const qint64 ms = timer.elapsed();
        QCOMPARE(view.cross_view->model()->rowCount(), 320);
        QCOMPARE(view.cross_view->model()->columnCount(), 321);
        // No cell has a widget of its own. For 320 rows of 321 columns that would mean 102720
        // widgets.
        QVERIFY(view.cross_view->indexWidget(view.cross_view->model()->index(5, 6)) == nullptr);
        QVERIFY2(ms < 5000, qPrintable(QString::number(ms)));
        qInfo("320 engines: built and painted in %lld ms", ms);
    }

    // The tab bar's scroll buttons carry names in the window's language,
    // and follow it when it changes.
    void tab_scroll_buttons_are_named_in_the_language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("fr") << "fr" << "Faire défiler les onglets vers la gauche"
                            << "Faire défiler les onglets vers la droite";
        QTest::newRow("en") << "en" << "Scroll tabs left" << "Scroll tabs right";
        QTest::newRow("de") << "de" << "Registerkarten nach links blättern" << "Registerkarten nach rechts blättern";
    }

    void tab_scroll_buttons_are_named_in_the_language()
    {
        QFETCH(QString, lang);
        QFETCH(QString, left);
        QFETCH(QString, right);
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_league(w);
        w._btn_tournament->click();
        TournamentWindow *view = w._tournament->window();
        QVERIFY(view);
        const auto names = [view] {
            QStringList found;
            // These are the object names Qt itself gives to the two scroll buttons of a QTabBar,
            // as the class has no accessor for them. A button that is not found shows up as a text
            // in the comparison, not as a null pointer used.
            for (const char *object : {"ScrollLeftButton", "ScrollRightButton"}) {
                const auto *button = view->tabs->tabBar()->findChild<QToolButton *>(QLatin1String(object));
                found.append(button ? button->accessibleName() : QStringLiteral("(no button)"));
            }
            return found;
        };
        // The fixture's window starts in French, so these names come from building the view and
        // not from a language switch.
        QCOMPARE(names(), (QStringList{QStringLiteral("Faire défiler les onglets vers la gauche"),
                                       QStringLiteral("Faire défiler les onglets vers la droite")}));
        // Another language first, so that each row is a real switch.
        w._flag_btns.value(QStringLiteral("nl"))->click();
        QCOMPARE(names(), (QStringList{QStringLiteral("Tabbladen naar links schuiven"),
                                       QStringLiteral("Tabbladen naar rechts schuiven")}));
        w._flag_btns.value(lang)->click();
        // Events queued by the switch are delivered before the names are read, so that a late
        // update which overwrote them would be noticed.
        QCoreApplication::processEvents();
        QCOMPARE(names(), (QStringList{left, right}));
    }

    // The chart as a page holds it: an <svg> element of its own, the names
    // as text a browser shows as written, no address anywhere.
    void chart_as_inline_svg()
    {
        QList<RankedEngine> ranking;
        for (const RatingEntry &e : parse_rating_list(fixture_text(QStringLiteral("odd-names-rating.txt")))) {
            RankedEngine r;
            r.name = e.name;
            r.elo = e.elo;
            // One value serves both bounds, and the other fields keep their defaults: the drawing
            // gets a name, an Elo and the shown errors.
            r.shown_plus = r.shown_minus = e.err_plus;
            ranking.append(r);
        }
        const QString svg = QString::fromUtf8(rating_chart_inline_svg(ranking, QStringLiteral("Chart <&>")));
        QVERIFY(svg.startsWith(QStringLiteral("<svg")));
        QVERIFY(svg.trimmed().endsWith(QStringLiteral("</svg>")));
        // An svg element inside an HTML page needs no namespace declaration. Leaving it out also
        // keeps the address it would contain out of the page.
        QVERIFY(!svg.contains(QStringLiteral("xmlns")));
        QVERIFY(!svg.contains(QStringLiteral("http:")) && !svg.contains(QStringLiteral("https:")));
        QVERIFY(!svg.contains(QStringLiteral("<?xml")));
        QVERIFY(svg.contains(QStringLiteral("<title>Chart &lt;&amp;&gt;</title>")));
        // Each name shows as written (the rocket is drawn apart, in its own font).
        QVERIFY(svg.contains(QStringLiteral(" Rocket &lt;b&gt;&amp;</text>")));
        QVERIFY(svg.contains(QStringLiteral(">6. Pipe | *star*</text>")));
        QVERIFY(svg.contains(QStringLiteral(">4. =HYPERLINK(1)</text>")));
        QVERIFY(svg.contains(QStringLiteral(">3. Шахматист 2</text>")));
        // Quotes are escaped while the backslash before them stays as it is. The number before a
        // name is its place in the ranking, starting at 1.
        QVERIFY(svg.contains(QStringLiteral(">1. Say \\&quot;hi\\&quot;</text>")));
        QVERIFY(svg.contains(QStringLiteral("Шахматист 2")));
        QVERIFY(!svg.contains(QStringLiteral("<b>")));
        QXmlStreamReader xml(svg);
        // With namespace processing on, the reader would reject any prefixed name whose prefix is
        // not declared, and the checks above allow no declaration. Only well-formed markup is
        // tested here: tags that match and text that is escaped.
        xml.setNamespaceProcessing(false);
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // An empty ranking gives no markup at all, not an empty chart with a title.
        QVERIFY(rating_chart_inline_svg({}, QStringLiteral("x")).isEmpty());
    }

    // The view marks as anchors the engines the mode fixes: Ordo's ticked
    // slots that name an engine, BayesElo's one engine, never the other
    // mode's. An engine that bears the no-engine item's text is an engine
    // like any other.
    void anchors_marked_in_either_mode_data()
    {
        QTest::addColumn<bool>("bayes");
        QTest::addColumn<QStringList>("ordo_slots");  // "" ticks a slot left on the no-engine item
        QTest::addColumn<QString>("bayes_anchor");
        QTest::addColumn<QStringList>("marked");
        const QString koivisto = QStringLiteral("Koivisto 7.15_L1");
        const QString nemorino = QStringLiteral("Nemorino 6.11");
        const QString revenge = QStringLiteral("Revenge 20220211");
        // A marker, not the real text, which depends on the language. The test replaces it with
        // the translated item text once the window is there.
        const QString named_none = QStringLiteral("NO ENGINE");
        // BayesElo's anchor is chosen although the mode is Ordo, so the row also proves that the
        // inactive mode's choice is ignored. The BayesElo rows with Ordo slots check the reverse.
        QTest::newRow("ordo, no slot") << false << QStringList{} << revenge << QStringList{};
        QTest::newRow("ordo, two slots") << false << QStringList{koivisto, nemorino} << revenge
                                         << QStringList{koivisto, nemorino};
        QTest::newRow("ordo, a slot without engine") << false << QStringList{QString(), nemorino} << QString()
                                                     << QStringList{nemorino};
        QTest::newRow("ordo, engine named as no engine") << false << QStringList{named_none} << QString()
                                                         << QStringList{named_none};
        QTest::newRow("bayeselo, one engine") << true << QStringList{koivisto, nemorino} << revenge
                                              << QStringList{revenge};
        QTest::newRow("bayeselo, no engine") << true << QStringList{koivisto} << QString() << QStringList{};
        QTest::newRow("bayeselo, engine named as no engine") << true << QStringList{} << named_none
                                                             << QStringList{named_none};
    }

    void anchors_marked_in_either_mode()
    {
        QFETCH(bool, bayes);
        QFETCH(QStringList, ordo_slots);
        QFETCH(QString, bayes_anchor);
        QFETCH(QStringList, marked);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The last engine is renamed to the no-engine item's text.
        QList<RatingEntry> entries =
            parse_rating_list(QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt"))));
        QCOMPARE(entries.size(), 8);
        const QString none_text = i18n::tr("no_engine_item");
        entries.last().name = none_text;
        QStringList names;
        for (const RatingEntry &e : std::as_const(entries))
            names.append(e.name);
        // The engine lists must be filled before any anchor is chosen, as choose_engine picks from
        // the items of the combo boxes.
        w._set_engines(names);
        const auto real = [&none_text](const QString &name) {
            return name == QLatin1String("NO ENGINE") ? none_text : name;
        };

        // Entry i of the row goes to anchor slot i. An empty entry ticks the slot but leaves the
        // combo alone, so the slot has an Elo and no engine and must mark nothing. The Elo values,
        // 2300 and 2301, only need to be numbers.
        for (int i = 0; i < ordo_slots.size(); ++i) {
            AnchorRow *row = w.anchor_rows.at(i);
            row->chk->setChecked(true);
            if (!ordo_slots.at(i).isEmpty())
                choose_engine(row->combo, real(ordo_slots.at(i)));
            row->elo_edit->setText(QString::number(2300 + i));
        }
        if (!bayes_anchor.isEmpty())
            choose_engine(w._bayes_anchor_combo, real(bayes_anchor));
        // The mode is set after the anchors of both modes, so that the ranking shown next finds
        // both choices made and has to pick the right one. Index 1 is BayesElo, 0 is Ordo.
        w._on_mode_changed(bayes ? 1 : 0);

        QVERIFY(w._display(write_rating_list(entries, ErrorSource::None)) == 8);
        // Sets are compared because only the choice of engines matters here, not their order. An
        // engine marked in excess fails the test just like one that is missing.
        QSet<QString> expected;
        for (const QString &name : std::as_const(marked))
            expected.insert(real(name));
        QSet<QString> shown;
        QCOMPARE(w._tournament->ranking().size(), 8);
        for (const RankedEngine &e : w._tournament->ranking()) {
            if (e.anchor)
                shown.insert(e.name);
        }
        QCOMPARE(shown, expected);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it; without
// that include its meta-object code would not be compiled in.
QTEST_MAIN(TestTournamentView)
#include "test_tournament_view.moc"
