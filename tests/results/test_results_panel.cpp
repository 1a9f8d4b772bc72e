/*
 * Drives the results panel of a whole window and reads back what the user would see: cells,
 * colours, sort order, the count label, the status bar and the console. Rating lists enter either
 * as text through _display or as files through _load_result_file, whose dialog is answered
 * beforehand in file_answers. Where the errors come from decides the label, the title of column 3
 * and its cells, so many tests follow one ErrorSource through all three. Errors worked out from a
 * PGN arrive later through the event loop, and tests that expect them have to wait. The interface
 * language lives outside the window, and the expected texts depend on it.
 */
#include "support/box_checks.h"
#include "support/files.h"
#include "support/window_fixture.h"

#include "results/rating_list.h"
#include "theme/palette.h"
#include "tournament/tournament_hub.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <QTextEdit>

namespace {

// Reads the cells from the top row down, so the result follows the current sort order and not the
// order of the list. Each cell must have an item, since it is used without a check.
QStringList column(QTableWidget *t, int c)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out.append(t->item(r, c)->text());
    return out;
}

// Rows in the written layout; rank 1 to 3 and others, zero games, a negative rating.
QString sample_list()
{
    // The numbers after the name are Elo, points, games and percentage. Delta is fourth in the
    // list but has the highest Elo, so the order on screen differs from the order in the text. No
    // errors are given.
    QList<RatingEntry> e = {
        {1, QStringLiteral("Engine Alpha"), 3512.3, 45.5, 60, 75},
        {2, QStringLiteral("Zero Games"), 10.0, 0.0, 0, 0},
        {3, QStringLiteral("Beta 2"), -35.7, 5.0, 5, 100},
        {4, QStringLiteral("Delta"), 3600.0, 10.0, 20, 50},
        {5, QStringLiteral("Gamma"), 0.0, 12.0, 30, 40},
    };
    return write_rating_list(e);
}

}  // namespace

// Each test builds its own WindowFixture, so rows, fields and queued dialog answers do not pass
// from one test to the next.
class TestResultsPanel : public QObject
{
    Q_OBJECT

private slots:
    void built_empty()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QCOMPARE(w.table->columnCount(), 7);
        QCOMPARE(w.table->rowCount(), 0);
        QCOMPARE(w.lbl_count->text(), QStringLiteral("—"));
        QStringList headers;
        for (int c = 0; c < 7; ++c)
            headers.append(w.table->horizontalHeaderItem(c)->text());
        // The plain title stands for errors without a known source. Other sources add a word to
        // it, as "± 95 % · simulations" does further down.
        QCOMPARE(headers, (QStringList{"#", "Moteur", "Elo", "± 95 %", "Points", "Parties", "%"}));
        QVERIFY(w.table->verticalHeader()->isHidden());
        QCOMPARE(w.table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The name column takes the spare width, while the number columns follow their contents.
        QCOMPARE(w.table->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        QCOMPARE(w.table->horizontalHeader()->sectionResizeMode(2), QHeaderView::ResizeToContents);
    }

    void display_fills_sorts_and_colours()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The return value is the number of engines shown. A text without a ranking gives 0.
        QCOMPARE(w._display(sample_list()), 5);
        QCOMPARE(column(w.table, 1),
                 (QStringList{"Delta", "Engine Alpha", "Zero Games", "Gamma", "Beta 2"}));
        QCOMPARE(column(w.table, 2), (QStringList{"3600.0", "3512.3", "10.0", "0.0", "-35.7"}));
        // No errors in the list and no games to work them out from.
        QCOMPARE(column(w.table, 3), QStringList(5, QStringLiteral("—")));
        // The percentages follow their engines through the sort: Delta's 50% comes first although
        // it is fourth in the list.
        QCOMPARE(column(w.table, 6), (QStringList{"50%", "75%", "0%", "40%", "100%"}));
        QCOMPARE(w._last_n_results, 5);
        QCOMPARE(w.lbl_count->text(), QStringLiteral("5 moteurs classés  ·  ± 95 % : aucune source (ni erreurs du calculateur, ni parties du PGN)"));

        // Colour goes with the place in the list, not on screen: Beta 2, third in the list, is
        // gold on the last row, while Delta, fourth, has the ordinary colour on the first.
        const QColor gold(QStringLiteral("#D4AF37")), fg(QStringLiteral("#e8dfc0")), dim(QStringLiteral("#7a7050"));
        // Row 0 on screen is Delta, rank 4, at position 3 in the text: odd background.
        QCOMPARE(w.table->item(0, 0)->background().color(), QColor(QStringLiteral("#0f0e0a")));
        QCOMPARE(w.table->item(0, 1)->foreground().color(), fg);
        // Gamma, rank 5 at position 4: even background; an Elo of 0.0 is a
        // value, not a missing one: not dimmed.
        QCOMPARE(w.table->item(3, 0)->background().color(), QColor(QStringLiteral("#0d0c08")));
        QCOMPARE(w.table->item(3, 2)->foreground().color(), fg);
        QCOMPARE(w.table->item(3, 0)->foreground().color(), fg);
        // Top three: gold on dark gold, a missing error still dimmed.
        QCOMPARE(w.table->item(1, 1)->background().color(), QColor(QStringLiteral("#1e1a04")));
        QCOMPARE(w.table->item(1, 1)->foreground().color(), gold);
        QCOMPARE(w.table->item(1, 3)->foreground().color(), dim);  // Engine Alpha "—"
        QCOMPARE(w.table->item(2, 3)->foreground().color(), dim);  // Zero Games "—"
        QCOMPARE(w.table->item(2, 4)->foreground().color(), gold);  // 0.0 points: a value
        QCOMPARE(w.table->item(2, 5)->foreground().color(), gold); // games column keeps row colour
        QCOMPARE(w.table->item(4, 2)->foreground().color(), gold);  // Beta 2's negative rating: a value
        QCOMPARE(w.table->item(4, 1)->foreground().color(), gold);
        // Names are aligned to the left and numbers are centred.
        QCOMPARE(w.table->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(w.table->item(0, 2)->textAlignment(), int(Qt::AlignCenter));
    }

    void user_sort_then_display_sorts_by_elo_again()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QList<RatingEntry> e = parse_rating_list(sample_list());
        // In the order of the text: Engine Alpha 52.4, Zero Games and Beta 2 as anchors, Delta
        // 77.7, Gamma 64.7. A 0 here only marks an anchor and is not written as an error.
        const double errors[] = {52.4, 0, 0, 77.7, 64.7};
        for (int i = 0; i < e.size(); ++i) {
            e[i].anchor = errors[i] == 0;
            if (!e[i].anchor)
                e[i].err_plus = e[i].err_minus = errors[i];
        }
        // The source is written into the text along with the errors, and _display takes it from
        // there.
        w._display(write_rating_list(e, ErrorSource::Simulation));
        // An anchor has no error: after every number when ascending, first
        // when descending, never as 0.
        w.table->sortItems(3, Qt::AscendingOrder);
        QCOMPARE(column(w.table, 3), (QStringList{"±52.4", "±64.7", "±77.7", "ancre", "ancre"}));
        w.table->sortItems(3, Qt::DescendingOrder);
        QCOMPARE(column(w.table, 3), (QStringList{"ancre", "ancre", "±77.7", "±64.7", "±52.4"}));
        // The engine column sorts by name, both ways, by code point.
        w.table->sortItems(1, Qt::AscendingOrder);
        QCOMPARE(column(w.table, 1), (QStringList{"Beta 2", "Delta", "Engine Alpha", "Gamma", "Zero Games"}));
        w.table->sortItems(1, Qt::DescendingOrder);
        QCOMPARE(column(w.table, 1), (QStringList{"Zero Games", "Gamma", "Engine Alpha", "Delta", "Beta 2"}));
        // The table is still sorted by name, descending, with Zero Games on top. Delta in first
        // place shows that a new ranking sets the order back to Elo.
        w._display(sample_list());
        QCOMPARE(column(w.table, 1).first(), QStringLiteral("Delta"));
        QCOMPARE(column(w.table, 1).last(), QStringLiteral("Beta 2"));
    }

    void columns_fit_their_contents_after_display()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The widths are those of a window really on screen, so it is shown and exposed before the
        // rows go in.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QList<RatingEntry> e;
        for (int i = 0; i < 40; ++i)
            e.append({i + 1, QStringLiteral("E%1").arg(i), 3000.0 - i, 10.0, 20, 50});
        // The lowest Elo puts this row below the forty others, and its long numbers make it the
        // widest in the Elo, points and games columns.
        e.append({41, QStringLiteral("Wide"), -123456789.5, 987654321.5, 1999999999, 100});
        w._display(write_rating_list(e));
        // Lets pending layout work finish before the widths are read.
        QApplication::processEvents();

        QHeaderView *header = w.table->horizontalHeader();
        // Section 2 is the Elo column. The arrow in the header has to agree with the order of the
        // rows, and the user must still be able to sort.
        QCOMPARE(header->sortIndicatorSection(), 2);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(w.table->isSortingEnabled());
        const QFontMetrics metrics(w.table->font());
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(header->sectionResizeMode(c), c == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
            // The name column is as wide as the space left over, so its width says nothing about
            // its contents.
            if (c == 1)
                continue;
            int widest = 0;
            for (const QString &text : column(w.table, c))
                widest = std::max(widest, metrics.horizontalAdvance(text));
            // At least as wide, not equal: the title and the cell margins also take room.
            QVERIFY2(header->sectionSize(c) >= widest,
                     qPrintable(QStringLiteral("column %1: %2 < %3").arg(c).arg(header->sectionSize(c)).arg(widest)));
        }
        // The widest row is last on screen: the measure is not of the first rows only.
        QCOMPARE(w.table->item(40, 1)->text(), QStringLiteral("Wide"));
    }

    void text_without_rows_keeps_table()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(sample_list());
        // Neither plain words nor control characters make a row. The result is 0 and the table is
        // not emptied.
        QCOMPARE(w._display(QStringLiteral("nothing here\n\x01\x02 binary")), 0);
        QCOMPARE(w.table->rowCount(), 5);
        QCOMPARE(w._last_n_results, 5);
        // The rows stay, but they are said to be the earlier ranking.
        QCOMPARE(w.lbl_count->text(), QStringLiteral("Classement précédent — 5 moteurs"));
        // The label is built again from what the window remembers, so the remark about the earlier
        // ranking has to survive a change of language, with its count of 5.
        i18n::set_current_lang(QStringLiteral("en"));
        w._retranslate_ui();
        QCOMPARE(w.lbl_count->text(), QStringLiteral("Previous ranking — 5 engines"));
        // The language is not part of the window, so it is set back for the French texts checked
        // below.
        i18n::set_current_lang(QStringLiteral("fr"));
        w._retranslate_ui();
        // Log lines are collected and written in batches. Flushing brings the waiting ones into
        // the console before it is read.
        w._flush_console();
        // The whole console text is compared, so the successful display before it must have left
        // no line of its own.
        QCOMPARE(w.console->toPlainText(), QStringLiteral("[Aucun résultat parsé depuis le fichier de sortie]"));
        // A new ranking is this run's again.
        w._display(sample_list());
        QCOMPARE(w.lbl_count->text(), QStringLiteral("5 moteurs classés  ·  ± 95 % : aucune source (ni erreurs du calculateur, ni parties du PGN)"));
    }

    void error_column_sources_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("label");

        // Both files hold the same number of engines, so the label differs only in what it says
        // about the errors.
        QTest::newRow("none, no PGN")
            << fixture_path("ordo-rating.txt")
            << QStringLiteral("8 moteurs classés  ·  ± 95 % : aucune source (ni erreurs du calculateur, ni parties du PGN)");
        QTest::newRow("Ordo's ERROR") << fixture_path("ordo-rating-sim.txt")
                                      << QStringLiteral("8 moteurs classés  ·  ± = borne à 95 % d'Ordo (simulations)");
    }

    void error_column_sources()
    {
        QFETCH(QString, file);
        QFETCH(QString, label);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        WindowFixture fx;
        RereRIR &w = fx.w();
        QCOMPARE(w._display(text), 8);
        QCOMPARE(w.lbl_count->text(), label);
        // The file name decides which title and which branch apply: ordo-rating-sim.txt ends this
        // way, ordo-rating.txt does not.
        const bool sim = file.endsWith(QLatin1String("-sim.txt"));
        QCOMPARE(w.table->horizontalHeaderItem(3)->text(),
                 sim ? QStringLiteral("± 95 % · simulations") : QStringLiteral("± 95 %"));
        if (!sim) {
            QCOMPARE(column(w.table, 3), QStringList(8, QStringLiteral("—")));
            return;
        }
        // Kept by engine name, because the order on screen need not be the order of the lines in
        // the file.
        QMap<QString, double> shown;
        for (int r = 0; r < 8; ++r) {
            const QString cell = w.table->item(r, 3)->text();
            QVERIFY2(cell.startsWith(QStringLiteral("±")), qPrintable(cell));
            // The first character is the ± sign: "±52.4" gives 52.4. Read with the sign it would
            // not be a number and would give 0.
            shown[w.table->item(r, 1)->text()] = cell.mid(1).toDouble();
        }
        // Every value as the file's ERROR column gives it.
        static const QRegularExpression row(QStringLiteral(R"(^\s*\d+\s+(.+?)\s*:\s*[-\d.]+\s+([\d.]+)\s)"),
                                            QRegularExpression::MultilineOption);
        // The pattern takes the name in front of the colon and the second number after it, passing
        // over the rating. The matches are counted because a pattern that found nothing would let
        // the loop pass without one comparison.
        int rows = 0;
        for (const QRegularExpressionMatch &m : row.globalMatch(text)) {
            ++rows;
            // A name absent from the table gives -1, which no captured number can equal, as the
            // pattern accepts no sign there.
            QCOMPARE(shown.value(m.captured(1), -1), m.captured(2).toDouble());
        }
        QCOMPARE(rows, 8);
    }

    // A list without errors, loaded with its PGN named, gets the model's once
    // the games are read, without blocking; with the PGN of another event it
    // keeps "—", and a ranking shown afterwards never gets the first one's.
    void loaded_list_gets_the_models_errors_data()
    {
        QTest::addColumn<QString>("pgn");
        QTest::addColumn<bool>("model");
        QTest::newRow("its own PGN") << QStringLiteral("league.pgn") << true;
        QTest::newRow("another event") << QStringLiteral("other.pgn") << false;
    }

    void loaded_list_gets_the_models_errors()
    {
        QFETCH(QString, pgn);
        QFETCH(bool, model);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture_path("league.pgn"), dir.filePath("league.pgn")));
        QFile other(dir.filePath("other.pgn"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // Ten draws between two players make a readable PGN, but one with other names than the
        // loaded list.
        for (int i = 0; i < 10; ++i)
            other.write("[White \"Alpha\"]\n[Black \"Beta\"]\n[Result \"1/2-1/2\"]\n\n1/2-1/2\n\n");
        other.close();
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The PGN has to be named before the list is loaded, because loading is what starts the
        // reading of its games.
        w._fle.value("pgn")->setText(dir.filePath(pgn));
        fx.dialogs->file_answers = {fixture_path("ordo-rating.txt")};
        w._load_result_file();
        // Shown at once; the errors come when the games are in.
        QCOMPARE(column(w.table, 3), QStringList(8, QStringLiteral("—")));
        if (model) {
            // While the games are being read the label says that errors are on their way, not that
            // there is no source.
            QCOMPARE(w.lbl_count->text(), i18n::tr("lbl_classified_pending", {{"n", 8}}));
            // Runs the event loop until the model's errors have arrived or the time is up. The
            // label, title and cells below are final only after this.
            QTRY_COMPARE(w._last_errors, ErrorSource::Model);
            QCOMPARE(w.lbl_count->text(), i18n::tr("lbl_classified_model", {{"n", 8}}));
            QCOMPARE(w.table->horizontalHeaderItem(3)->text(), QStringLiteral("± 95 % · modèle"));
            // Collected by name for the comparison with the simulations. For a simulated error of
            // 50.0 the model must lie between 45 and 55; a missing name gives 0, which is off by
            // the whole value and fails.
            QMap<QString, double> shown;
            for (int r = 0; r < 8; ++r) {
                const QString cell = w.table->item(r, 3)->text();
                QVERIFY2(cell.startsWith(QStringLiteral("±")), qPrintable(cell));
                shown[w.table->item(r, 1)->text()] = cell.mid(1).toDouble();
                // The dash was dimmed. The number that replaces it must take the colour of its row
                // again.
                QCOMPARE(w.table->item(r, 3)->foreground().color(), w.table->item(r, 0)->foreground().color());
            }
            // A 95 % bound near real Ordo's simulations of the same league.
            for (const RatingEntry &e : read_rating_table(fixture_text("ordo-rating-sim.txt")).entries)
                QVERIFY2(std::abs(shown.value(e.name) / *e.err_plus - 1) < 0.1, qPrintable(e.name));
            // 32 % is less certain than 52 %; sorting by the error reads numbers.
            QVERIFY(shown.value(QStringLiteral("Minic 3.18")) > shown.value(QStringLiteral("Ethereal 13.56_NNUE-A27E")));
            // Compared as numbers, because as text "±100.0" would come before "±65.7".
            w.table->sortItems(3, Qt::AscendingOrder);
            QVERIFY(column(w.table, 3).first().mid(1).toDouble() <= column(w.table, 3).last().mid(1).toDouble());
        } else {
            // That nothing arrives can be tested only once the reading is over. Events still
            // queued are then delivered, so a late result would show in the checks below.
            QTRY_VERIFY(!w._tournament->reading());
            QApplication::processEvents();
            QCOMPARE(column(w.table, 3), QStringList(8, QStringLiteral("—")));
            QCOMPARE(w._last_errors, ErrorSource::None);
            // No wait may be left open, or the label would go on promising errors that will not
            // come.
            QVERIFY(!w._tournament->model_pending());
            QVERIFY(w.lbl_count->text().contains(QStringLiteral("aucune source")));
        }
        // Another ranking, of other names: nothing of the league's errors.
        w._display(sample_list());
        // Gives a late result for the league the chance to arrive, so that its absence from the
        // new ranking means something.
        QApplication::processEvents();
        QCOMPARE(column(w.table, 3), QStringList(5, QStringLiteral("—")));
        QCOMPARE(w._last_errors, ErrorSource::None);
    }

    // Ordo's lists with simulations and one or two anchors: every engine is
    // shown, each anchor with its word instead of a number, in every
    // language, dimmed and after every number when sorted by the error.
    void anchors_shown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("anchors");
        // The names are those of the engines the file holds fixed. The others in it have a
        // simulated error.
        QTest::newRow("one anchor") << QStringLiteral("ordo-rating-sim-anchored.txt")
                                    << QStringList{"RubiChess 20220223"};
        QTest::newRow("two anchors") << QStringLiteral("ordo-rating-sim-2anchors.txt")
                                     << QStringList{"RubiChess 20220223", "Minic 3.18"};
    }

    void anchors_shown()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, anchors);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // All eight engines count: an anchor's line has no number for its error, but it must not
        // be dropped as unreadable.
        QCOMPARE(w._display(fixture_text(file)), 8);
        QCOMPARE(w.lbl_count->text(), QStringLiteral("8 moteurs classés  ·  ± = borne à 95 % d'Ordo (simulations)"));
        const QStringList names = column(w.table, 1);
        for (const QString &name : anchors) {
            // indexOf gives -1 for an engine that is not shown, so the row is checked before its
            // cells are used.
            const int r = int(names.indexOf(name));
            QVERIFY2(r >= 0, qPrintable(name));
            QCOMPARE(w.table->item(r, 3)->text(), QStringLiteral("ancre"));
            QCOMPARE(w.table->item(r, 3)->foreground().color(), QColor(QLatin1String(palette::FGDIM)));
        }
        w.table->sortItems(3, Qt::AscendingOrder);
        const QStringList errors = column(w.table, 3);
        for (int r = 0; r < errors.size(); ++r) {
            const bool number = errors.at(r).startsWith(QStringLiteral("±"));
            // The rows with numbers come first. With two anchors among eight engines, rows 0 to 5
            // open with ± and rows 6 and 7 do not.
            QCOMPARE(number, r < errors.size() - anchors.size());
        }
        // The smallest error against the largest, which is the last row before the anchors: row 5
        // when there are two.
        QVERIFY(errors.first().mid(1).toDouble() < errors.at(errors.size() - anchors.size() - 1).mid(1).toDouble());

        // Dutch and German differ only in the capital letter. French comes last, which leaves the
        // window in the language it started in.
        const QList<std::pair<QString, QString>> words = {
            {"en", "anchor"}, {"es", "ancla"}, {"nl", "anker"}, {"de", "Anker"}, {"fr", "ancre"}};
        for (const auto &[lang, word] : words) {
            w._set_lang(lang);
            // The table is still sorted by error, so the anchors are its last rows. The change of
            // language must replace their word without moving them.
            QCOMPARE(column(w.table, 3).mid(8 - anchors.size()), QStringList(anchors.size(), word));
        }

        // The tournament view keeps them, as anchors without an error bar.
        QCOMPARE(w._tournament->ranking().size(), 8);
        for (const RankedEngine &e : w._tournament->ranking()) {
            QCOMPARE(e.anchor, anchors.contains(e.name));
            // An anchor has neither a stored nor a drawn error: both values are absent, not zero.
            QCOMPARE(bool(e.shown_plus), !e.anchor);
            QCOMPARE(bool(e.err_plus), !e.anchor);
        }
    }

    void margins_shown_and_sorted_by_mean()
    {
        QList<RatingEntry> e = {
            {1, QStringLiteral("Wide"), 3100.0, 6.0, 10, 60},
            {2, QStringLiteral("Narrow"), 3000.0, 4.0, 10, 40},
            {3, QStringLiteral("Middle"), 2900.0, 5.0, 10, 50},
        };
        // The three means are chosen so that no single margin gives the same order. By the plus
        // side it would be Narrow, Middle, Wide; by the minus side Wide, Narrow, Middle; by the
        // mean it is Narrow, Wide, Middle.
        e[0].err_plus = 120.0, e[0].err_minus = 40.0;  // mean 80
        e[1].err_plus = 60.0, e[1].err_minus = 70.0;   // mean 65
        e[2].err_plus = 83.0, e[2].err_minus = 81.0;   // mean 82
        WindowFixture fx;
        RereRIR &w = fx.w();
        QCOMPARE(w._display(write_rating_list(e, ErrorSource::Margins)), 3);
        // In order of Elo, both sides without decimals. The minus is the sign U+2212 and not a
        // hyphen, so a comparison with typed text has to use the same character.
        QCOMPARE(column(w.table, 3), (QStringList{"+120 / −40", "+60 / −70", "+83 / −81"}));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("3 moteurs classés  ·  ± = marges à 95 % de BayesElo (+ / −)"));
        w.table->sortItems(3, Qt::AscendingOrder);
        QCOMPARE(column(w.table, 1), (QStringList{"Narrow", "Wide", "Middle"}));
    }

    void names_sorted_by_code_point()
    {
        // The Elo order is the reverse of the expected name order, so the rows have to move for
        // the test to pass.
        QList<RatingEntry> e = {
            {1, QStringLiteral("\U0001F600 Smile"), 10.0, 1.0, 2, 50},
            {2, QStringLiteral("\uFF21 Wide"), 9.0, 1.0, 2, 50},
            {3, QStringLiteral("Zed"), 8.0, 1.0, 2, 50},
        };
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(write_rating_list(e));
        // In UTF-16 the smiley starts with the unit D83D, below FF21, so a plain comparison of
        // QString would put it before the wide letter.
        w.table->sortItems(1, Qt::AscendingOrder);
        // U+FF21 comes before U+1F600, although its UTF-16 unit is the larger.
        QCOMPARE(column(w.table, 1), (QStringList{"Zed", "\uFF21 Wide", "\U0001F600 Smile"}));
    }

    void saved_forms_load_back_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("source");
        // The file name carries two choices: its ending asks for the CSV or the text form, and a
        // name that starts with "anchored" makes one engine an anchor.
        QTest::newRow("CSV, none") << "saved.csv" << "fr" << int(ErrorSource::None);
        QTest::newRow("text, none") << "saved.txt" << "fr" << int(ErrorSource::None);
        QTest::newRow("CSV, the model's") << "saved.csv" << "fr" << int(ErrorSource::Model);
        QTest::newRow("text, the model's, German header") << "saved.txt" << "de" << int(ErrorSource::Model);
        QTest::newRow("CSV, the model's, an anchor, Spanish") << "anchored.csv" << "es" << int(ErrorSource::Model);
        QTest::newRow("CSV, margins, German header") << "saved.csv" << "de" << int(ErrorSource::Margins);
        QTest::newRow("text, margins") << "saved.txt" << "en" << int(ErrorSource::Margins);
        QTest::newRow("text, Ordo's ERROR, Dutch header") << "saved.txt" << "nl" << int(ErrorSource::Simulation);
        QTest::newRow("CSV, Ordo's ERROR") << "saved.csv" << "es" << int(ErrorSource::Simulation);
        QTest::newRow("CSV, Ordo's ERROR, an anchor") << "anchored.csv" << "fr" << int(ErrorSource::Simulation);
        QTest::newRow("text, Ordo's ERROR, an anchor, German") << "anchored.txt" << "de"
                                                               << int(ErrorSource::Simulation);
    }

    void saved_forms_load_back()
    {
        QFETCH(QString, name);
        QFETCH(QString, lang);
        QFETCH(int, source);
        // Each name is hard for one of the forms: a colon, which ends the name in Ordo's lists; a
        // comma and quotes, which CSV must quote; double blanks, which look like a gap between
        // columns; a character of two UTF-16 units; and a name wider than its column.
        QList<RatingEntry> e = {
            {1, QStringLiteral("Komodo: Dragon 3.2"), 3512.3, 45.5, 60, 76},
            {2, QStringLiteral("Name, with \"quotes\"  and  blanks"), 10.0, 0.0, 4, 0},
            {3, QStringLiteral("\U0001F600 Smile"), -35.7, 5.0, 5, 100},
            {4, QStringLiteral("A very long engine name that is wider than its column"), 3600.0, 10.0, 20, 50},
        };
        for (int i = 0; i < e.size(); ++i) {
            // Margins get two different sides, +10 and −20 for the first engine, so that swapped
            // or merged sides would show. The other sources get the same value on both.
            e[i].err_plus = 10.0 + i;
            e[i].err_minus = source == int(ErrorSource::Margins) ? 20.0 + i : 10.0 + i;
        }
        const bool anchored = name.startsWith(QLatin1String("anchored"));
        if (anchored) {
            // The third engine, the one with the smiley, becomes the anchor.
            e[2].anchor = true;
            e[2].err_plus = e[2].err_minus = std::nullopt;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Set before the list is displayed, so that the titles and the anchor's word are in this
        // language when the table is saved.
        i18n::set_current_lang(lang);
        w._retranslate_ui();
        // The model's errors shown as they are once worked out.
        w._display(write_rating_list(e, ErrorSource(source)), ErrorSource(source));
        QCOMPARE(w._last_errors, ErrorSource(source));
        // Both windows are sorted by name before they are compared. The names are all different,
        // so the rows line up whatever order the file was saved in.
        w.table->sortItems(1, Qt::AscendingOrder);
        QStringList before[7];
        for (int c = 0; c < 7; ++c)
            before[c] = column(w.table, c);
        const QString label = w.lbl_count->text();
        // The same queue answers the save dialog here and the load dialog of the second window.
        fx.dialogs->file_answers = {path};
        w._save_results();
        QVERIFY(QFile::exists(path));

        // A second window knows nothing of the first ranking, so what it shows can come only from
        // the saved file.
        WindowFixture other;
        RereRIR &v = other.w();
        i18n::set_current_lang(lang);
        v._retranslate_ui();
        // Another path than the file to be loaded, so that loading would be caught if it put its
        // own path in the output field.
        v._fle.value("out_txt")->setText(dir.filePath(QStringLiteral("rating.txt")));
        other.dialogs->file_answers = {path};
        v._load_result_file();
        QCOMPARE(v.table->rowCount(), 4);
        v.table->sortItems(1, Qt::AscendingOrder);
        for (int c = 0; c < 7; ++c)
            QCOMPARE(column(v.table, c), before[c]);
        // The label names the source of the errors, so its return shows that the source was read
        // back from the file and not only the numbers.
        QCOMPARE(v.lbl_count->text(), label);
        QCOMPARE(v._last_errors, ErrorSource(source));
        QCOMPARE(v.table->horizontalHeaderItem(3)->text(), w.table->horizontalHeaderItem(3)->text());
        // Shown, never made the next run's output.
        QCOMPARE(v._fle.value("out_txt")->text(), dir.filePath(QStringLiteral("rating.txt")));
        // Without an anchor in the case, no engine may come back as one. With it, the smiley
        // engine alone.
        for (const RankedEngine &r : v._tournament->ranking())
            QCOMPARE(r.anchor, anchored && r.name == e[2].name);
    }

    void ordo_csv_loads_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("first_error");
        QTest::addColumn<QString>("first_elo");
        QTest::newRow("plain CSV") << fixture_path("ordo-rating.csv") << QStringLiteral("±65.7") << "2363.5";
        QTest::newRow("CSV with ERROR") << fixture_path("ordo-rating-sim.csv") << QStringLiteral("±92.3") << "2363.5";
        // The anchor moves the whole scale, so the first engine stands at 3538.0 here against
        // 2363.5 in the other two files.
        QTest::newRow("CSV with ERROR and an anchor")
            << fixture_path("ordo-rating-sim-anchored.csv") << QStringLiteral("±139.1") << "3538.0";
    }

    void ordo_csv_loads()
    {
        QFETCH(QString, file);
        QFETCH(QString, first_error);
        QFETCH(QString, first_elo);
        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->file_answers = {file};
        w._load_result_file();
        QCOMPARE(w.table->rowCount(), 8);
        // Row 0 is the highest Elo. The name is compared as plain text, so quotes from the CSV
        // must not have stayed in it.
        QCOMPARE(column(w.table, 1).first(), QStringLiteral("rofChade 2.321"));
        QCOMPARE(column(w.table, 2).first(), first_elo);
        QCOMPARE(column(w.table, 4).first(), QStringLiteral("16.5"));
        QCOMPARE(column(w.table, 6).first(), QStringLiteral("59%"));
        // The endings do not overlap: ordo-rating-sim-anchored.csv does not end in sim.csv, and
        // the plain file matches neither.
        if (file.endsWith(QLatin1String("anchored.csv"))) {
            QCOMPARE(w.table->item(0, 3)->text(), first_error);
            // The anchor stays at its place by Elo, the fourth row, because the table is sorted by
            // rating and not by error.
            QCOMPARE(w.table->item(3, 1)->text(), QStringLiteral("RubiChess 20220223"));
            QCOMPARE(w.table->item(3, 3)->text(), QStringLiteral("ancre"));
            QCOMPARE(w.lbl_count->text(), QStringLiteral("8 moteurs classés  ·  ± = borne à 95 % d'Ordo (simulations)"));
        } else if (file.endsWith(QLatin1String("sim.csv"))) {
            QCOMPARE(w.table->item(0, 3)->text(), first_error);
        } else {
            QCOMPARE(column(w.table, 3), QStringList(8, QStringLiteral("—")));  // no PGN for the model
        }
    }

    // BayesElo's margins as the CSV form writes them, between brackets, and
    // as earlier versions wrote them, behind a spreadsheet guard.
    void saved_margins_load_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::newRow("brackets") << QByteArray("(+33 / \xe2\x88\x92" "32)");
        QTest::newRow("apostrophe of earlier files") << QByteArray("'+33 / \xe2\x88\x92" "32");
    }

    void saved_margins_load()
    {
        QFETCH(QByteArray, cell);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The titles are English while the window is French, so the file has to be recognised
        // whatever the window's language. The first row takes the cell under test, the second is
        // written with brackets, so both ways of writing can meet in one file.
        f.write("#,Engine,Elo,\xc2\xb1,Points,Games,%\r\n"
                "1,Alpha,3143.0," + cell + ",16.5,28,59%\r\n"
                "2,Beta,3100.0,(+40 / \xe2\x88\x92" "45),11.5,28,41%\r\n");
        // Closing writes out what is still in the buffer, so the window reads the complete file.
        f.close();
        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->file_answers = {path};
        w._load_result_file();
        // Brackets and apostrophe belong to the file alone. The table shows the bare margins in
        // both cases.
        QCOMPARE(column(w.table, 3), (QStringList{"+33 / −32", "+40 / −45"}));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("2 moteurs classés  ·  ± = marges à 95 % de BayesElo (+ / −)"));
    }

    void load_result_file()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Both fields point to the same folder, and the dialog has to open there.
        w._fle.value("pgn")->setText(QStringLiteral("/data/x/games.pgn"));
        w._fle.value("out_txt")->setText(QStringLiteral("/data/x/rating.txt"));
        fx.dialogs->file_answers = {fixture_path("ordo-rating.txt")};
        w._load_result_file();
        // The first question the window asked, as the fixture recorded it.
        const auto &ask = fx.dialogs->file_asks.at(0);
        QCOMPARE(ask.title, QStringLiteral("Charger un résultat Ordo"));
        QCOMPARE(ask.dir, QStringLiteral("/data/x"));
        // Every form it reads: rating lists and saved results as text or CSV.
        QCOMPARE(ask.filter, QStringLiteral("Classements (*.txt *.csv);;Texte (*.txt);;CSV (*.csv);;Tous (*)"));
        QCOMPARE(w.table->rowCount(), 8);
        // Loading shows a ranking but leaves the field for the next run's output alone.
        QCOMPARE(w._fle.value("out_txt")->text(), QStringLiteral("/data/x/rating.txt"));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Résultat chargé : ordo-rating.txt  — 8 moteurs."));
        // The engine list was empty, so it now holds the file's names in ranking order.
        QCOMPARE(w._engines.size(), 8);
        QCOMPARE(w._engines.first(), QStringLiteral("rofChade 2.321"));
    }

    void load_without_rows_reports_zero_and_keeps_table()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty.txt"));
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A file that can be read but holds no ranking: this gets an information box, unlike the
        // critical one for a file that cannot be read.
        f.write("no ranking in here\n");
        f.close();
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(sample_list());
        w._fle.value("out_txt")->setText(QStringLiteral("/earlier/rating.txt"));
        const QString status_before = w.status->currentMessage();
        // The label must stay word for word. It does not change to the remark about an earlier
        // ranking that _display gives when it is handed such a text itself.
        const QString label_before = w.lbl_count->text();
        fx.dialogs->file_answers = {empty};
        w._load_result_file();
        // The information box, and everything else as it was.
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("information"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Aucun classement"));
        QCOMPARE(fx.dialogs->boxes.at(0).text, QStringLiteral("Aucun classement trouvé dans empty.txt."));
        QCOMPARE(w.table->rowCount(), 5);
        QCOMPARE(w.lbl_count->text(), label_before);
        QCOMPARE(w._fle.value("out_txt")->text(), QStringLiteral("/earlier/rating.txt"));
        QCOMPARE(w.status->currentMessage(), status_before);
    }

    void load_failures_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("reason");
        // An empty answer is a dialog closed without a choice, which is not an error and brings up
        // no box.
        QTest::newRow("cancelled") << QString() << 0 << QString();
        // The reasons are the system's own words for a missing file and for a folder opened as a
        // file.
        QTest::newRow("missing file") << "/no/such/file.txt" << 1 << "No such file or directory";
        QTest::newRow("a folder") << "/usr" << 1 << "/usr: Is a directory";
    }

    void load_failures()
    {
        QFETCH(QString, answer);
        QFETCH(int, boxes);
        QFETCH(QString, reason);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("out_txt")->setText(QStringLiteral("/keep/me.txt"));
        fx.dialogs->file_answers = {answer};
        w._load_result_file();
        QCOMPARE(fx.dialogs->boxes.size(), boxes);
        // The cancelled case has no box to look at, so at(0) is reached only when one is expected.
        if (boxes)
            QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_read_err", reason);
        // After a cancelled or failed load the output field is as it was and the table still
        // empty.
        QCOMPARE(w._fle.value("out_txt")->text(), QStringLiteral("/keep/me.txt"));
        QCOMPARE(w.table->rowCount(), 0);
    }

    void clear_results()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(sample_list());
        // Logged but not flushed, so the line is still waiting in its batch when the button is
        // pressed.
        w._on_log(QStringLiteral("some line"));
        w.btn_clr->click();
        QCOMPARE(w.table->rowCount(), 0);
        w._flush_console();  // a batch still pending must have been dropped by the clear
        QVERIFY(w.console->toPlainText().isEmpty());
        // The same dash as in a newly built window, with the count of engines back at 0.
        QCOMPARE(w.lbl_count->text(), QStringLiteral("—"));
        QCOMPARE(w._last_n_results, 0);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Effacé."));
    }
};

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TestResultsPanel)
#include "test_results_panel.moc"
