/*
 * Checks what a user can do with the ranking shown in the window: make a row's engine an anchor or
 * copy its name from the context menu, and save the table as CSV, text, data CSV, Markdown or
 * HTML. Tests that need the window build their own WindowFixture, usually fill the table through
 * _display() or _load_result_file(), then call the window's method or click its button. The
 * fixture's dialogs object stands in for the user: menu and file answers are put there before the
 * action, and the menus, file questions and message boxes it recorded are read afterwards. Saved
 * files go to a temporary directory and are read back from disk.
 */
#include "support/box_checks.h"
#include "support/files.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"
#include "results/rating_list.h"
#include "results/data_csv.h"
#include "results/results_export.h"
#include "tournament/tournament_hub.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

// The ranks do not follow the ratings: the table shows 3512.7, 100.0, -35.7, so table row 1 holds
// rank 3 and row 2 holds rank 2. The comma and the quotes exercise CSV quoting, the 47-character
// name overflows the 35-character name column, and the percentages 75, 50 and 0 all differ, so a
// sort on them has one possible order.
QString ranking()
{
    return write_rating_list({
        {1, QStringLiteral("Top, Engine"), 3512.7, 45.5, 60, 75},
        {2, QStringLiteral("Say \"hi\""), -35.7, 10.0, 20, 50},
        {3, QStringLiteral("An engine whose name is longer than thirty-five"), 100.0, 0.0, 0, 0},
    });
}

// Gives the middle of the name cell in viewport coordinates, the system the context menu tests
// pass to _table_context_menu(). The row counts from 0 in the order shown and must exist.
QPoint cell_pos(QTableWidget *t, int row)
{
    return t->visualItemRect(t->item(row, 1)).center();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table of inputs
// for the slot named like it, which then runs once per input row and gets its values through
// QFETCH.
class TestResultActions : public QObject
{
    Q_OBJECT

private slots:
    // Names beyond U+FFFF count as one character each, so the columns stay
    // aligned as in the rating list the conversion writes.
    void text_form_pads_by_characters()
    {
        const QStringList headers{"#", "Moteur", "Elo", "±", "Points", "Parties", "%"};
        const QList<QStringList> rows{
            {"1", QStringLiteral("\U0001F600\U0001F680 Rocket"), "10.0", "±1.0", "1.0", "2", "50%"},
            {"2", QStringLiteral("Plain"), "9.0", "+83 / −81", "1.0", "2", "50%"},
            {"3", QStringLiteral("\U00020000"), "8.0", "—", "1.0", "2", "50%"},
        };
        const QStringList lines = QString::fromUtf8(results_text_table(headers, rows)).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 6);  // header, rule, three rows, the empty text after the last line end
        // QString::size() counts UTF-16 units, and a character beyond U+FFFF takes two. The Rocket
        // line is 93 characters but 95 units, so the lengths are compared after toUcs4(). The Elo
        // column starts at 45 because 6 for the rank, 2 spaces, 35 for the name and 2 more spaces
        // come before it.
        const auto chars = [](const QString &s) { return s.toUcs4().size(); };
        QCOMPARE(chars(lines[0]), qsizetype(93));
        QCOMPARE(chars(lines[1]), qsizetype(93));
        QCOMPARE(chars(lines[2]), qsizetype(93));
        QCOMPARE(chars(lines[3]), qsizetype(94));  // "+83 / −81" is one wider than its column
        QCOMPARE(chars(lines[4]), qsizetype(93));
        // The Elo column starts at the same character in every row.
        QCOMPARE(lines[2].toUcs4().mid(45, 8), QStringLiteral("    10.0").toUcs4());
        QCOMPARE(lines[4].toUcs4().mid(45, 8), QStringLiteral("     8.0").toUcs4());
    }

    // Two positions have no row under them: any point of an empty table, and the space under the
    // last row of a filled one. Neither may open a menu.
    void no_menu_away_from_rows()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w.resize(900, 1400);  // room below the last row
        w.show();
        w._table_context_menu(QPoint(5, 5));  // empty table
        w._display(ranking());
        const int below = w.table->visualItemRect(w.table->item(2, 1)).bottom() + 5;
        // The point has to lie inside the viewport, otherwise the second call would not be testing
        // the blank area under the rows.
        QVERIFY(below < w.table->viewport()->height());
        w._table_context_menu(QPoint(5, below));
        QCOMPARE(fx.dialogs->menus_shown, 0);
    }

    void add_as_anchor_from_menu_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("elo");
        QTest::newRow("3512.7 truncates to 3512") << 0 << "Top, Engine" << 3512;
        // The fraction is dropped towards zero: rounding or flooring would both turn -35.7 into
        // -36. The row is 2 because the table is in rating order, not in rank order.
        QTest::newRow("-35.7 truncates to -35") << 2 << "Say \"hi\"" << -35;
    }

    // Slot 0 is ticked but names no engine. The new anchor therefore goes to slot 1, and
    // _get_anchors() leaves the nameless slot out, so its list holds the new anchor alone.
    void add_as_anchor_from_menu()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(int, elo);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w.show();
        w._display(ranking());
        w.anchor_rows.at(0)->chk->setChecked(true);  // ticked without an engine: still taken
        // The choice is an index into the menu's entries, 0 being the anchor entry. It is set
        // before the menu opens because the results are checked as soon as the call returns.
        fx.dialogs->menu_choice = 0;
        w._table_context_menu(cell_pos(w.table, row));
        QCOMPARE(fx.dialogs->menu_texts,
                 (QStringList{QStringLiteral("♟ Ajouter « ") + name + QStringLiteral(" » comme ancre"),
                              QStringLiteral("📋 Copier le nom"), QStringLiteral("Même moteur que…")}));
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{name, elo}}));
        QVERIFY(w.anchor_rows.at(1)->chk->isChecked());
        QCOMPARE(w.status->currentMessage(),
                 QStringLiteral("« ") + name + QStringLiteral(" » ajouté comme ancre Elo ") + QString::number(elo)
                     + QLatin1Char('.'));
        QVERIFY(w._engines.contains(name));
        QCOMPARE(w._bayes_anchor_combo->count(), 1);  // only the slots' lists grow
    }

    // Entry 1 is the copy. Row 1 carries the overlong name, so the clipboard must get it whole,
    // and no anchor may appear as a side effect.
    void copy_name_from_menu()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w.show();
        w._display(ranking());
        fx.dialogs->menu_choice = 1;
        w._table_context_menu(cell_pos(w.table, 1));
        QCOMPARE(QApplication::clipboard()->text(), w.table->item(1, 1)->text());
        QVERIFY(w._get_anchors().isEmpty());
    }

    // Goes through the slots in order: a rating that is no number gives the anchor 2700, the same
    // name added again takes another slot, and with all slots ticked the request is refused with a
    // message.
    void add_as_anchor_rules()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._add_as_anchor(QStringLiteral("Odd"), QStringLiteral("—"));
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"Odd", 2700}}));
        w._add_as_anchor(QStringLiteral("Odd"), QStringLiteral("10"));  // a second slot, no merge
        QCOMPARE(w._get_anchors().size(), 2);
        for (AnchorRow *row : w.anchor_rows)
            row->chk->setChecked(true);
        w._add_as_anchor(QStringLiteral("Newcomer"), QStringLiteral("1"));
        QCOMPARE(w.status->currentMessage(),
                 QStringLiteral("⚠  Toutes les ancres sont utilisées. Désactivez-en une d'abord."));
        // The refused engine still joins the known engines and the slots' lists. findText() gives
        // -1 for a missing text, and the test also wants the name after the first entry, hence
        // more than 0. The engine list is in alphabetical order and holds Odd once, although it
        // was added twice.
        QVERIFY(w.anchor_rows.at(5)->combo->findText(QStringLiteral("Newcomer")) > 0);
        QCOMPARE(w._engines, (QStringList{"Newcomer", "Odd"}));
    }

    void add_works_in_bayeselo_mode()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._on_mode_changed(1);
        w._add_as_anchor(QStringLiteral("E"), QStringLiteral("5"));
        QVERIFY(w.anchor_rows.at(0)->chk->isChecked());
    }

    void save_empty_table()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Clicking the button instead of calling the method checks its connection as well. With no
        // rows the file question must not come up at all, just the message.
        w._btn_save_res->click();
        QVERIFY(fx.dialogs->file_asks.isEmpty());
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Vide"));
        QCOMPARE(fx.dialogs->boxes.at(0).text, QStringLiteral("Aucun résultat à enregistrer."));
    }

    // The rows are written as the table shows them at that moment, while the # column keeps the
    // ranks. Sorting by percentage upwards gives 0, 50, 75, hence ranks 3, 2, 1 in the file.
    void save_csv_in_shown_order()
    {
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The folder of this path is where the file dialog is expected to open, with results_ordo
        // as the suggested name.
        w._fle.value("out_txt")->setText(dir.filePath(QStringLiteral("rating.txt")));
        w._display(ranking());
        w.table->sortItems(6, Qt::AscendingOrder);
        const QString path = dir.filePath(QStringLiteral("r.csv"));
        fx.dialogs->file_answers = {path};
        w._save_results();
        const auto &ask = fx.dialogs->file_asks.at(0);
        QCOMPARE(ask.title, QStringLiteral("Enregistrer les résultats"));
        QCOMPARE(ask.dir, dir.filePath(QStringLiteral("results_ordo")));
        QCOMPARE(ask.filter, QStringLiteral("CSV (*.csv);;Texte (*.txt);;Markdown (*.md);;HTML (*.html);;"
                                            "HTML sans style (*.plain.html);;CSV de données (*.data.csv)"));
        // A field with a comma or a quote is put in quotes and its inner quotes are doubled. A
        // missing error stays a dash, and CR LF ends the last record too. Comparing bytes also
        // rules out a byte-order mark.
        const QByteArray expected = QStringLiteral(
            "#,Moteur,Elo,± 95 %,Points,Parties,%\r\n"
            "3,An engine whose name is longer than thirty-five,100.0,—,0.0,0,0%\r\n"
            "2,\"Say \"\"hi\"\"\",-35.7,—,10.0,20,50%\r\n"
            "1,\"Top, Engine\",3512.7,—,45.5,60,75%\r\n").toUtf8();
        QCOMPARE(read_bytes(path), expected);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Résultats sauvegardés → r.csv"));
    }

    void save_text_form_data()
    {
        QTest::addColumn<QString>("name");
        // The ending is matched with its case: r.CSV is not taken as CSV and gets the text form,
        // as does a name without an extension.
        QTest::newRow("upper-case CSV ending") << "r.CSV";
        QTest::newRow("txt") << "r.txt";
        QTest::newRow("no extension") << "results_ordo";
    }

    void save_text_form()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(ranking());
        // The language changes after the table was filled, and the saved header must follow it.
        w._set_lang(QStringLiteral("en"));
        fx.dialogs->file_answers = {dir.filePath(name)};
        w._save_results();
        const QStringList lines = QString::fromUtf8(read_bytes(dir.filePath(name))).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 6);  // header, rule, three rows, the empty text after the last LF
        // Titles are aligned to the right like the cells: 29 spaces and the 6 letters of Engine
        // fill the 35 characters of the name column.
        QCOMPARE(lines.at(0), QStringLiteral("     #  ") + QString(29, ' ') + QStringLiteral("Engine  ")
                                  + QStringLiteral("     Elo     ± 95%      Points     Games       %"));
        QCOMPARE(lines.at(0).size(), 93);
        QCOMPARE(lines.at(1), QString(93, QLatin1Char('-')));
        QCOMPARE(lines.at(2).size(), 93);
        QVERIFY(lines.at(2).contains(QStringLiteral("Top, Engine  ")));
        QVERIFY(lines.at(3).size() > 93);  // the long name is written whole
        QVERIFY(lines.at(3).contains(QStringLiteral("An engine whose name is longer than thirty-five")));
        QVERIFY(lines.last().isEmpty());
    }

    void save_failure()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(ranking());
        // Read after the display, so that a later difference could come from the save alone. A
        // failed save must not announce anything in the status bar.
        const QString before = w.status->currentMessage();
        fx.dialogs->file_answers = {QStringLiteral("/no/such/folder/r.csv")};
        w._save_results();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_save_err", "No such file or directory");
        QCOMPARE(w.status->currentMessage(), before);
    }

    // The odd names' ranking, loaded with the PGN of its games named, saved
    // in each published form.
    void publish_forms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("with_games");
        for (const char *name : {"r.data.csv", "r.md", "r.html", "r.plain.html"}) {
            for (bool games : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(name, games ? "" : ", no games")))
                    << QString::fromLatin1(name) << games;
        }
    }

    void publish_forms()
    {
        QFETCH(QString, name);
        QFETCH(bool, with_games);
        QTemporaryDir dir;
        // This copy, the rating list and the saved file are the three files counted after the
        // save; a fourth would be a leftover.
        QVERIFY(QFile::copy(fixture_path("odd-names.pgn"), dir.filePath(QStringLiteral("odd.pgn"))));
        const QString list = write_in(dir, "odd.txt", read_bytes(fixture_path("odd-names-rating.txt")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        if (with_games)
            w._fle.value("pgn")->setText(dir.filePath(QStringLiteral("odd.pgn")));
        QSignalSpy ready(w._tournament, &TournamentHub::games_ready);
        fx.dialogs->file_answers = {list};
        w._load_result_file();
        QCOMPARE(w.table->rowCount(), 6);
        if (with_games) {
            // The games arrive through the event loop after the load has returned. The wait is for
            // the next signal, not for one already caught, and saving before it could leave the
            // cross table out.
            QVERIFY(ready.wait(10000));
            QVERIFY(w._tournament->cross_table());
        }
        const QString path = dir.filePath(name);
        fx.dialogs->file_answers = {path};
        w._save_results();
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Résultats sauvegardés → ") + name);
        const QString text = QString::fromUtf8(read_bytes(path));
        // No temporary file left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);

        if (name.endsWith(QLatin1String(".data.csv"))) {
            const QList<DataRow> rows = read_data_csv(text);
            QCOMPARE(rows.size(), 6);
            for (int r = 0; r < 6; ++r) {
                QCOMPARE(rows[r].name, w.table->item(r, 1)->text());
                QCOMPARE(QString::number(rows[r].elo, 'f', 1), w.table->item(r, 2)->text());
                QCOMPARE(QStringLiteral("±") + QString::number(*rows[r].error_plus, 'f', 1),
                         w.table->item(r, 3)->text());
                // The rating list has no wins, draws or losses, so these fields are filled from
                // the games and stay empty without them. They must add up to the row's own
                // figures: 3 wins and 2 draws would make 4.0 points.
                QCOMPARE(rows[r].wins.has_value(), with_games);
                if (with_games) {
                    QCOMPARE(int(*rows[r].wins + *rows[r].draws + *rows[r].losses), rows[r].games);
                    QCOMPARE(double(*rows[r].wins) + 0.5 * double(*rows[r].draws), rows[r].points);
                }
            }
            // The apostrophe before the equals sign keeps a spreadsheet from running the name as a
            // formula, yet reading the file gives the table's name again. The upper and lower
            // error, 175 and 175, have a column each.
            QVERIFY(text.contains(QStringLiteral("\r\n4,'=HYPERLINK(1),2234.9,175,175,4,10,")));
            // Loaded back as a result: the same table.
            QList<QStringList> before;
            for (int r = 0; r < 6; ++r) {
                QStringList cells;
                for (int c = 0; c < 7; ++c)
                    cells.append(w.table->item(r, c)->text());
                before.append(cells);
            }
            // Emptied first, so that the cells compared below can come from the saved file alone.
            w._clear_results();
            fx.dialogs->file_answers = {path};
            w._load_result_file();
            QCOMPARE(w.status->currentMessage(), QStringLiteral("Résultat chargé : r.data.csv  — 6 moteurs."));
            for (int r = 0; r < 6; ++r) {
                for (int c = 0; c < 7; ++c)
                    QCOMPARE(w.table->item(r, c)->text(), before[r][c]);
            }
            // The source of the errors survives the round trip too, as the header names the
            // simulations again.
            QCOMPARE(w.table->horizontalHeaderItem(3)->text(), QStringLiteral("± 95 % · simulations"));
        } else if (name.endsWith(QLatin1String(".md"))) {
            QVERIFY(text.startsWith(QStringLiteral("# Résultats — Classement Elo\n")));
            // An unescaped pipe would end the cell and bare asterisks would turn into emphasis. A
            // backslash in a name is doubled for the same reason, as in the check below.
            QVERIFY(text.contains(QStringLiteral("| 6 | Pipe \\| \\*star\\* | 2083.5 | ±197.8 | 2.0 | 10 | 20% |\n")));
            QVERIFY(text.contains(QStringLiteral("| 1 | Say \\\\\"hi\\\\\" | 2439.4 |")));
            QVERIFY(text.endsWith(QLatin1Char('\n') + w.lbl_count->text() + QLatin1Char('\n')));
        } else {
            const bool styled = !name.contains(QLatin1String("plain"));
            QVERIFY(text.startsWith(QStringLiteral("<!DOCTYPE html>")));
            QVERIFY(text.contains(QStringLiteral("<td class=\"name\">🚀 Rocket &lt;b&gt;&amp;</td>")));
            QVERIFY(text.contains(QStringLiteral("<td class=\"name\">Top, Engine</td>")));
            // The page must stand on its own, so no web address may occur in it, not even as a
            // namespace of the drawing.
            QVERIFY(!text.contains(QStringLiteral("http:")) && !text.contains(QStringLiteral("https:")));
            QVERIFY(!text.contains(QStringLiteral("<b>")));
            QCOMPARE(text.count(QStringLiteral("<svg")), 1);
            QCOMPARE(text.count(QStringLiteral("<table>")), with_games ? 2 : 1);
            QCOMPARE(text.contains(QStringLiteral("<h2>Tableau croisé</h2>")), with_games);
            // The second table is the cross table. The first engine's first cell is its meeting
            // with itself and stays empty.
            if (with_games)
                QVERIFY(text.contains(QStringLiteral("<td class=\"name\">Say \\&quot;hi\\&quot;</td><td></td>")));
            QCOMPARE(text.contains(QStringLiteral("background:#")), styled);
        }
    }

    void publish_failure_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"r.data.csv", "r.md", "r.html", "r.plain.html"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // The four published forms must fail like the plain CSV: one error box and an unchanged status
    // bar.
    void publish_failure()
    {
        QFETCH(QString, name);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(ranking());
        const QString before = w.status->currentMessage();
        fx.dialogs->file_answers = {QStringLiteral("/no/such/folder/") + name};
        w._save_results();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_save_err", "No such file or directory");
        QCOMPARE(w.status->currentMessage(), before);
    }
};

// The macro supplies a main() with the QApplication that widgets need. The moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestResultActions)
#include "test_result_actions.moc"
