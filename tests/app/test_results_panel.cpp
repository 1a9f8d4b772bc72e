/*
 * Checks the results side of the main window: the rating table, its count label, the console
 * notice and the status bar. Rating lists reach the window either as text given to _display or as
 * a file loaded through scripted dialog answers, and the tests then read the cells back in screen
 * order. A list without rows or a file that can't be read must leave earlier results alone; only
 * the clear button empties them.
 */
#include "support/window_fixture.h"

#include "results/rating_list.h"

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
#include <QTextEdit>

namespace {

// QUORVEL_FIXTURES has to be a string literal from the build, since it is joined to "/" at compile
// time.
QString fixture(const char *name)
{
    return QStringLiteral(QUORVEL_FIXTURES "/") + QLatin1String(name);
}

// Reads the rows as they are sorted on screen, not in the order of the text. It needs an item in
// each cell of the column, because item() gives null for an empty one.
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
    // The fields are rank, name, Elo, points, games and percentage. Delta has the highest Elo but
    // rank 4, so screen order and rank order differ and the tests can tell which of the two a
    // colour follows.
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
        QCOMPARE(headers, (QStringList{"#", "Moteur", "Elo", "±", "Points", "Parties", "%"}));
        QVERIFY(w.table->verticalHeader()->isHidden());
        QCOMPARE(w.table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The engine name takes the spare width while the other columns follow their contents;
        // columns_fit_their_contents_after_display measures the result.
        QCOMPARE(w.table->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        QCOMPARE(w.table->horizontalHeader()->sectionResizeMode(2), QHeaderView::ResizeToContents);
    }

    void display_fills_sorts_and_colours()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QCOMPARE(w._display(sample_list()), 5);
        QCOMPARE(column(w.table, 1),
                 (QStringList{"Delta", "Engine Alpha", "Zero Games", "Gamma", "Beta 2"}));
        QCOMPARE(column(w.table, 2), (QStringList{"3600.0", "3512.3", "10.0", "0.0", "-35.7"}));
        // The error is worked out from points and games, not from the rounded percentage. Engine
        // Alpha has p = 45.5/60 = 0.758, so 400·√(0.758·0.242/60) gives 22.1, where 75% would give
        // 22.4. Zero Games has no n to divide by and Beta 2 has p = 1, which makes the error 0;
        // both show a dash.
        QCOMPARE(column(w.table, 3), (QStringList{"±44.7", "±22.1", "—", "±35.8", "—"}));
        QCOMPARE(column(w.table, 6), (QStringList{"50%", "75%", "0%", "40%", "100%"}));
        QCOMPARE(w._last_n_results, 5);
        QCOMPARE(w.lbl_count->text(),
                 QStringLiteral("5 moteurs classés  ·  erreurs ± calculées (σ = 400·√(p·(1−p)/n))"));

        const QColor gold(QStringLiteral("#D4AF37")), fg(QStringLiteral("#e8dfc0")), dim(QStringLiteral("#7a7050"));
        // Row 0 on screen is Delta, rank 4, at position 3 in the text: odd background.
        QCOMPARE(w.table->item(0, 0)->background().color(), QColor(QStringLiteral("#0f0e0a")));
        QCOMPARE(w.table->item(0, 1)->foreground().color(), fg);
        // Gamma, rank 5 at position 4: even background, Elo 0.0 dimmed, rank cell not.
        QCOMPARE(w.table->item(3, 0)->background().color(), QColor(QStringLiteral("#0d0c08")));
        QCOMPARE(w.table->item(3, 2)->foreground().color(), dim);
        QCOMPARE(w.table->item(3, 0)->foreground().color(), fg);
        // Top three: gold on dark gold, non-positive real cells still dimmed.
        QCOMPARE(w.table->item(1, 1)->background().color(), QColor(QStringLiteral("#1e1a04")));
        QCOMPARE(w.table->item(1, 1)->foreground().color(), gold);
        QCOMPARE(w.table->item(2, 3)->foreground().color(), dim);  // Zero Games "—"
        QCOMPARE(w.table->item(2, 4)->foreground().color(), dim);  // 0.0 points
        QCOMPARE(w.table->item(2, 5)->foreground().color(), gold); // games column keeps row colour
        QCOMPARE(w.table->item(4, 2)->foreground().color(), dim);  // Beta 2 negative rating
        QCOMPARE(w.table->item(4, 1)->foreground().color(), gold);
        QCOMPARE(w.table->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(w.table->item(0, 2)->textAlignment(), int(Qt::AlignCenter));
    }

    void user_sort_then_display_sorts_by_elo_again()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(sample_list());
        w.table->sortItems(3, Qt::AscendingOrder);  // "±": "—" sorts as 0
        // Zero Games and Beta 2 have no error value, so their dashes come before 22.1, 35.8 and
        // 44.7.
        QCOMPARE(column(w.table, 3).mid(0, 2), (QStringList{"—", "—"}));
        QCOMPARE(column(w.table, 3).last(), QStringLiteral("±44.7"));
        w.table->sortItems(1, Qt::AscendingOrder);  // engine column: every sort value 0
        // The table is now sorted by a column whose sort values are all equal. Filling it again
        // must go back to descending Elo and not keep the user's choice.
        w._display(sample_list());
        QCOMPARE(column(w.table, 1).first(), QStringLiteral("Delta"));
        QCOMPARE(column(w.table, 1).last(), QStringLiteral("Beta 2"));
    }

    void columns_fit_their_contents_after_display()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w.show();
        // Section widths depend on the window's layout, so they are measured only once it is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QList<RatingEntry> e;
        for (int i = 0; i < 40; ++i)
            e.append({i + 1, QStringLiteral("E%1").arg(i), 3000.0 - i, 10.0, 20, 50});
        // Has a long text in the number columns and a negative Elo. The other rows run from 3000
        // down to 2961, so this one sorts to row 40, below the part that fits on screen.
        e.append({41, QStringLiteral("Wide"), -123456789.5, 987654321.5, 1999999999, 100});
        w._display(write_rating_list(e));
        QApplication::processEvents();

        QHeaderView *header = w.table->horizontalHeader();
        QCOMPARE(header->sortIndicatorSection(), 2);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(w.table->isSortingEnabled());
        const QFontMetrics metrics(w.table->font());
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(header->sectionResizeMode(c), c == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
            // The stretched column gets what is left over, so its width says nothing about its
            // contents.
            if (c == 1)
                continue;
            int widest = 0;
            // Compares bare text widths; the cell margins come on top, hence "at least" and not
            // "equal".
            for (const QString &text : column(w.table, c))
                widest = std::max(widest, metrics.horizontalAdvance(text));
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
        // The return value is the number of rows found in this text, while _last_n_results keeps
        // the count of the list still shown.
        QCOMPARE(w._display(QStringLiteral("nothing here\n\x01\x02 binary")), 0);
        QCOMPARE(w.table->rowCount(), 5);
        QCOMPARE(w._last_n_results, 5);
        // Console output is collected in batches; flushing here avoids waiting for the next one.
        w._flush_console();
        QCOMPARE(w.console->toPlainText(), QStringLiteral("[Aucun résultat parsé depuis le fichier de sortie]"));
    }

    void load_result_file()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(QStringLiteral("/data/x/games.pgn"));
        // Scripted answer for the next file dialog; the fixture also records what the dialog was
        // asked, which is checked below.
        fx.dialogs->file_answers = {fixture("ordo-rating.txt")};
        w._load_result_file();
        const auto &ask = fx.dialogs->file_asks.at(0);
        QCOMPARE(ask.title, QStringLiteral("Charger un résultat Ordo"));
        // The dialog opens in the folder of the PGN field. That folder is taken from the text
        // alone, so the path need not exist.
        QCOMPARE(ask.dir, QStringLiteral("/data/x"));
        QCOMPARE(ask.filter, QStringLiteral("Texte (*.txt);;Tous (*.*)"));
        QCOMPARE(w.table->rowCount(), 8);
        // A loaded file also becomes the output path.
        QCOMPARE(w._fle.value("out_txt")->text(), fixture("ordo-rating.txt"));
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
        f.write("no ranking in here\n");
        // Closed before the window reads it, otherwise the line could still sit in the buffer.
        f.close();
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(sample_list());
        fx.dialogs->file_answers = {empty};
        w._load_result_file();
        QCOMPARE(w.table->rowCount(), 5);
        // The file itself was readable, so this counts as a load and not as an error: no row is
        // found, the status says 0, and the five old rows stay.
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Résultat chargé : empty.txt  — 0 moteurs."));
    }

    void load_failures_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("boxes");
        // Cancelling is no error, so no box may appear; the other two rows expect exactly one.
        QTest::newRow("cancelled") << QString() << 0;
        QTest::newRow("missing file") << "/no/such/file.txt" << 1;
        // A path that exists but can't be read as a file, unlike the row above, so testing for
        // existence alone would not catch it.
        QTest::newRow("a folder") << "/usr" << 1;
    }

    void load_failures()
    {
        QFETCH(QString, answer);
        QFETCH(int, boxes);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("out_txt")->setText(QStringLiteral("/keep/me.txt"));
        fx.dialogs->file_answers = {answer};
        w._load_result_file();
        QCOMPARE(fx.dialogs->boxes.size(), boxes);
        if (boxes) {
            QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("critical"));
            QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Erreur lecture"));
            QVERIFY(!fx.dialogs->boxes.at(0).text.isEmpty());
        }
        // The output path may be replaced only after the file was read, so a failed load leaves
        // the field as it was.
        QCOMPARE(w._fle.value("out_txt")->text(), QStringLiteral("/keep/me.txt"));
        QCOMPARE(w.table->rowCount(), 0);
    }

    void clear_results()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(sample_list());
        // Leaves a line waiting in the console batch, so the clear is tried with output still on
        // its way.
        w._on_log(QStringLiteral("some line"));
        w.btn_clr->click();
        QCOMPARE(w.table->rowCount(), 0);
        w._flush_console();  // a batch still pending must have been dropped by the clear
        QVERIFY(w.console->toPlainText().isEmpty());
        QCOMPARE(w.lbl_count->text(), QStringLiteral("—"));
        QCOMPARE(w._last_n_results, 0);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Effacé."));
    }
};

// Widgets need a QApplication, which this macro creates when QtWidgets is in use.
QTEST_MAIN(TestResultsPanel)
#include "test_results_panel.moc"
