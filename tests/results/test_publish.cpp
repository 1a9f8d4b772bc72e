// The published forms of a ranking: the data CSV (written and read back),
// Markdown and HTML, on names that break naive writers.
#include "i18n/catalogue.h"
#include "results/data_csv.h"
#include "results/publish_html.h"
#include "results/publish_markdown.h"
#include "results/rating_list.h"
#include "results/result_file.h"
#include "results/save_form.h"
#include "support/files.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

namespace {

// The fixture's ranking as the results table shows it: rank, name, Elo, ±,
// points, games, %.
QList<QStringList> odd_rows()
{
    QList<QStringList> rows;
    for (const RatingEntry &e : parse_rating_list(fixture_text(QStringLiteral("odd-names-rating.txt")))) {
        // Dereferencing err_plus requires that each entry of the fixture has an error. Elo, error
        // and points are cut to one decimal here, so data rows built from these cells carry the
        // rounded numbers, not those of the fixture.
        rows.append({QString::number(e.rank), e.name, QString::number(e.elo, 'f', 1),
                     QStringLiteral("±") + QString::number(*e.err_plus, 'f', 1), QString::number(e.pts, 'f', 1),
                     QString::number(e.played), QString::number(e.pct) + QLatin1Char('%')});
    }
    return rows;
}

// One header for each cell of odd_rows, in the same order. The "#" is also a Markdown character,
// which markdown_table makes use of.
const QStringList HEADERS{"#", "Moteur", "Elo", "± 95 % · simulations", "Points", "Parties", "%"};

// The same ranking as typed rows. value() throws if a shown row can't be read, so a bad row stops
// the test and is not dropped silently.
QList<DataRow> odd_data()
{
    QList<DataRow> data;
    for (const QStringList &row : odd_rows())
        data.append(data_row_from_shown(row).value());
    return data;
}

// The fields of a CSV line that holds no quoted comma.
int unescaped_bars(const QString &line)
{
    // A bar after a backslash is text inside a cell, the others are cell borders. "| a | b |"
    // counts 3 and "a \| b" counts 0, so a row of seven cells must count 8.
    int n = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('|') && (i == 0 || line[i - 1] != QLatin1Char('\\')))
            ++n;
    }
    return n;
}

}  // namespace

// Most of the checks start from odd_rows, so the CSV, Markdown and HTML writers all meet the same
// difficult names.
class TestPublish : public QObject
{
    Q_OBJECT

private slots:
    // Guards the other tests: if the fixture lost one of these names, their checks for it would
    // fail for a reason that has nothing to do with the writers.
    void fixture_has_the_odd_names()
    {
        const QList<QStringList> rows = odd_rows();
        QCOMPARE(rows.size(), 6);
        QStringList names;
        for (const QStringList &r : rows)
            names.append(r.at(1));
        // The backslashes belong to the name, which reads Say \"hi\". Each format treats them
        // differently: CSV keeps them and doubles the quotes, Markdown doubles them, HTML leaves
        // them alone.
        QVERIFY(names.contains(QStringLiteral("Say \\\"hi\\\"")));
        QVERIFY(names.contains(QStringLiteral("Top, Engine")));
        QVERIFY(names.contains(QStringLiteral("=HYPERLINK(1)")));
        QVERIFY(names.contains(QStringLiteral("Шахматист 2")));
        QVERIFY(names.contains(QStringLiteral("🚀 Rocket <b>&")));
        QVERIFY(names.contains(QStringLiteral("Pipe | *star*")));
    }

    void form_from_name_data()
    {
        QTest::addColumn<QString>("path");
        // The enum travels as an int, which needs no metatype declaration.
        QTest::addColumn<int>("form");
        QTest::newRow("csv") << "/d/r.csv" << int(SaveForm::Csv);
        // Case counts for .csv but not for the Markdown and HTML endings, as the .MARKDOWN and
        // .HTM rows show.
        QTest::newRow("upper-case CSV is text, as before") << "/d/r.CSV" << int(SaveForm::Text);
        QTest::newRow("data csv") << "/d/r.data.csv" << int(SaveForm::DataCsv);
        // Only the file name may decide, so a folder ending in .data.csv doesn't turn a plain
        // r.csv into a data CSV.
        QTest::newRow("data in the folder only") << "/d/x.data.csv/r.csv" << int(SaveForm::Csv);
        QTest::newRow("txt") << "/d/r.txt" << int(SaveForm::Text);
        QTest::newRow("no extension") << "/d/results_ordo" << int(SaveForm::Text);
        QTest::newRow("md") << "/d/r.md" << int(SaveForm::Markdown);
        QTest::newRow("MARKDOWN") << "/d/r.MARKDOWN" << int(SaveForm::Markdown);
        QTest::newRow("html") << "/d/r.html" << int(SaveForm::Html);
        QTest::newRow("HTM") << "/d/r.HTM" << int(SaveForm::Html);
        // This name ends in .html too, so the longer ending has to win over the shorter one.
        QTest::newRow("plain html") << "/d/r.plain.html" << int(SaveForm::PlainHtml);
        QTest::newRow("plain in the folder only") << "/d/x.plain.html/r.html" << int(SaveForm::Html);
    }

    void form_from_name()
    {
        QFETCH(QString, path);
        QFETCH(int, form);
        QCOMPARE(int(save_form_of(path)), form);
    }

    void shown_row_as_data_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("minus");
        QTest::addColumn<QString>("plus");
        QTest::newRow("symmetric") << "±22.1" << "22.1" << "22.1";
        // The shown text puts the plus margin first and uses the typographic minus sign, while the
        // CSV has the minus margin first and bare numbers.
        QTest::newRow("margins") << "+83 / −81" << "81" << "83";
        // No estimate leaves both fields empty, whereas the anchor below gets zeros. That
        // difference lets a reader of the CSV tell the two apart.
        QTest::newRow("no estimate") << "—" << "" << "";
        QTest::newRow("anchor, French") << i18n::lookup(i18n::LANGS(), QStringLiteral("fr"), QStringLiteral("lbl_anchor_error")) << "0" << "0";
    }

    void shown_row_as_data()
    {
        QFETCH(QString, error);
        QFETCH(QString, minus);
        QFETCH(QString, plus);
        const std::optional<DataRow> r =
            data_row_from_shown({"2", "X", "-35.7", error, "10.5", "20", "53%"});
        QVERIFY(r);
        QCOMPARE(r->rank, 2);
        QCOMPARE(r->elo, -35.7);
        QCOMPARE(r->points, 10.5);
        QCOMPARE(r->games, 20);
        QCOMPARE(r->score_percent, 53);
        // Index 0 is the header, so index 1 is the single row.
        const QString line = QString::fromUtf8(data_csv({*r})).split(QStringLiteral("\r\n")).at(1);
        // The three empty fields are wins, draws and losses, which the shown table doesn't have.
        // The symmetric case gives "2,X,-35.7,22.1,22.1,10.5,20,,,,53", with the percent sign
        // gone.
        QCOMPARE(line, QStringLiteral("2,X,-35.7,%1,%2,10.5,20,,,,53").arg(minus, plus));
    }

    void data_csv_layout()
    {
        DataRow a;
        a.rank = 1;
        // A leading "=" would make a spreadsheet run the name as a formula, so the writer puts an
        // apostrophe before it.
        a.name = QStringLiteral("=HYPERLINK(1)");
        a.elo = 3512.25;
        a.error_minus = 20.0;
        a.error_plus = 22.5;
        a.points = 45.5;
        a.games = 60;
        a.wins = 40;
        a.draws = 11;
        a.losses = 9;
        a.score_percent = 76;
        // The errors and the wins, draws and losses are left unset, and must come out as empty
        // fields rather than zeros.
        DataRow b;
        b.rank = 2;
        // This name starts with a minus but is a plain number, and it is written without an
        // apostrophe.
        b.name = QStringLiteral("-5");
        // Negative zero has to be written as "0", not "-0".
        b.elo = -0.0;
        b.points = 0.0;
        // Large enough for a locale to group its digits, as in 1.234.567 in German.
        b.games = 1234567;
        b.score_percent = 0;
        // A comma decimal separator in the user's locale changes nothing.
        const QLocale kept;
        // The default locale belongs to the whole process, so it reaches any code that formats
        // with a default QLocale.
        QLocale::setDefault(QLocale(QLocale::German));
        const QByteArray plain = data_csv({a, b});
        // A move in one row adds the two columns for the whole file; row a has none and ends in
        // two empty fields.
        b.rank_change = -2;
        b.elo_change = -12.5;
        const QByteArray moved = data_csv({a, b});
        // Restored before the comparisons, because a failing QCOMPARE returns from the slot at
        // once and would leave the German locale to the tests after it.
        QLocale::setDefault(kept);
        QCOMPARE(plain, QByteArray("rank,name,elo,error_minus,error_plus,points,games,wins,draws,losses,score_percent\r\n"
                                   "1,'=HYPERLINK(1),3512.25,20,22.5,45.5,60,40,11,9,76\r\n"
                                   "2,-5,0,,,0,1234567,,,,0\r\n"));
        QCOMPARE(moved, QByteArray("rank,name,elo,error_minus,error_plus,points,games,wins,draws,losses,score_percent,"
                                   "rank_change,elo_change\r\n"
                                   "1,'=HYPERLINK(1),3512.25,20,22.5,45.5,60,40,11,9,76,,\r\n"
                                   "2,-5,0,,,0,1234567,,,,0,-2,-12.5\r\n"));
    }

    void data_csv_round_trip_data()
    {
        QTest::addColumn<bool>("moves");
        QTest::newRow("without moves") << false;
        QTest::newRow("with moves") << true;
    }

    void data_csv_round_trip()
    {
        QFETCH(bool, moves);
        QList<DataRow> rows = odd_data();
        for (int i = 0; i < rows.size(); ++i) {
            // Gives each row its own counts: row 2 has 2 wins, 4 draws and 8 losses. Row 3 keeps
            // its losses unset, to check that a missing count comes back as missing and not as 0.
            rows[i].wins = quint64(i);
            rows[i].draws = quint64(2 * i);
            if (i != 3)
                rows[i].losses = quint64(10 - i);
            // Rows 0, 2 and 4 get moves: -2 and -3, 0 and 0, 2 and 3. The zeros of row 2 must stay
            // apart from the absent moves of row 1.
            if (moves && i % 2 == 0) {
                rows[i].rank_change = i - 2;
                rows[i].elo_change = 1.5 * i - 3;
            }
        }
        const QString text = QString::fromUtf8(data_csv(rows));
        // A comma makes the writer quote the field. In the next name each quote is doubled as
        // well, and its backslashes stay single.
        QVERIFY(text.contains(QStringLiteral("\"Top, Engine\"")));
        QVERIFY(text.contains(QStringLiteral("\"Say \\\"\"hi\\\"\"\"")));
        // The commas on both sides show that this field has the apostrophe but no quotes.
        QVERIFY(text.contains(QStringLiteral(",'=HYPERLINK(1),")));
        QVERIFY(is_data_csv(text));
        const QList<DataRow> back = read_data_csv(text);
        // Has to come before the loop: on a different size the slot returns here, and back[i] is
        // never read past its end.
        QCOMPARE(back.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            // For the name with "=" this also shows that reading takes the added apostrophe off
            // again.
            QCOMPARE(back[i].name, rows[i].name);
            QCOMPARE(back[i].rank, rows[i].rank);
            QCOMPARE(back[i].elo, rows[i].elo);
            QCOMPARE(back[i].error_minus, rows[i].error_minus);
            QCOMPARE(back[i].error_plus, rows[i].error_plus);
            QCOMPARE(back[i].points, rows[i].points);
            QCOMPARE(back[i].games, rows[i].games);
            QCOMPARE(back[i].wins, rows[i].wins);
            QCOMPARE(back[i].draws, rows[i].draws);
            QCOMPARE(back[i].losses, rows[i].losses);
            QCOMPARE(back[i].score_percent, rows[i].score_percent);
            QCOMPARE(back[i].rank_change, rows[i].rank_change);
            QCOMPARE(back[i].elo_change, rows[i].elo_change);
        }
    }

    // Loaded as a result: the same ranking, the errors in the form they had.
    void data_csv_loads_as_result_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("anchor");
        // The CSV doesn't record where the errors came from, so the kind follows from the numbers:
        // equal bounds count as simulation, differing ones as margins.
        QTest::newRow("bounds either side") << "±22.1" << int(ErrorSource::Simulation) << false;
        QTest::newRow("margins") << "+83 / −81" << int(ErrorSource::Margins) << false;
        QTest::newRow("none") << "—" << int(ErrorSource::None) << false;
        QTest::newRow("anchor with bounds") << "±22.1" << int(ErrorSource::Simulation) << true;
    }

    void data_csv_loads_as_result()
    {
        QFETCH(QString, error);
        QFETCH(int, source);
        QFETCH(bool, anchor);
        QList<DataRow> rows;
        // Each row is taken by value, since its error cell is replaced below.
        for (QStringList shown : odd_rows()) {
            shown[3] = error;
            // Only the row of rank 4 becomes the anchor. Its label is the English one here and the
            // French one in shown_row_as_data, so both must be understood.
            if (anchor && shown[0] == QLatin1String("4"))
                shown[3] = i18n::lookup(i18n::LANGS(), QStringLiteral("en"), QStringLiteral("lbl_anchor_error"));
            rows.append(data_row_from_shown(shown).value());
        }
        // A byte order mark stands in front, as spreadsheets often write one, and the header must
        // still be recognised behind it.
        const QString file = QStringLiteral("\uFEFF") + QString::fromUtf8(data_csv(rows));
        QCOMPARE(int(result_file_form(file)), int(ResultFileForm::DataCsv));
        QVERIFY(!is_calculator_rating_list(file));  // a run never writes over it
        // The CSV is first turned into the text of a rating list and then read by the reader for
        // such lists, so both steps are under test.
        const RatingTable table = read_rating_table(result_file_as_rating_list(file));
        QCOMPARE(int(table.errors), source);
        QCOMPARE(table.entries.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const RatingEntry &e = table.entries.at(i);
            QCOMPARE(e.name, rows[i].name);
            QCOMPARE(e.rank, rows[i].rank);
            QCOMPARE(e.elo, rows[i].elo);
            QCOMPARE(e.pts, rows[i].points);
            QCOMPARE(e.played, rows[i].games);
            QCOMPARE(e.pct, rows[i].score_percent);
            // False for each entry in the rows without an anchor, and true for rank 4 alone in the
            // last one.
            QCOMPARE(e.anchor, anchor && e.rank == 4);
            // The anchor's zeros in the CSV mark it as the anchor and are no measured error, so
            // they are not compared. Without any errors there is nothing to compare either.
            if (source != int(ErrorSource::None) && !e.anchor) {
                QCOMPARE(e.err_plus, rows[i].error_plus);
                QCOMPARE(e.err_minus, rows[i].error_minus);
            }
        }
    }

    // Only the exact English header tells the form: a saved CSV of another
    // layout is never read as one.
    void data_csv_header_is_exact_data()
    {
        QTest::addColumn<QString>("header");
        // Each header departs from the real one in a single way: a capital, a blank, a missing
        // last column, or one move column where two belong together.
        QTest::newRow("capitalised") << "Rank,name,elo,error_minus,error_plus,points,games,wins,draws,losses,score_percent";
        QTest::newRow("blank after a comma") << "rank, name,elo,error_minus,error_plus,points,games,wins,draws,losses,score_percent";
        QTest::newRow("a column short") << "rank,name,elo,error_minus,error_plus,points,games,wins,draws,losses";
        QTest::newRow("one move column") << "rank,name,elo,error_minus,error_plus,points,games,wins,draws,losses,score_percent,rank_change";
    }

    void data_csv_header_is_exact()
    {
        QFETCH(QString, header);
        // The data line fits the usual eleven columns, so it is the header that gets the text
        // refused.
        const QString text = header + QStringLiteral("\r\n1,A,10,1,1,1,2,0,2,0,50\r\n");
        QVERIFY(!is_data_csv(text));
        // The reader checks the header itself and returns an empty list, even for a caller that
        // didn't ask is_data_csv first.
        QVERIFY(read_data_csv(text).isEmpty());
        QVERIFY(result_file_form(text) != ResultFileForm::DataCsv);
    }

    void markdown_escapes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("bar") << "Pipe | *star*" << "Pipe \\| \\*star\\*";
        // Each markup character gets one backslash, and so does the backslash at the end, which
        // becomes two. Escaping it in a later pass would double the backslashes just added.
        QTest::newRow("markup") << "a_b `c` [d] <e> ~f~ #g $h$ &i\\" << "a\\_b \\`c\\` \\[d\\] \\<e\\> \\~f\\~ \\#g \\$h\\$ \\&i\\\\";
        // Commas, brackets, quotes, "=" and letters beyond ASCII have no need of a backslash and
        // pass unchanged.
        QTest::newRow("plain") << "Шахматист 2, (x) 🚀 =1 \"q\"" << "Шахматист 2, (x) 🚀 =1 \"q\"";
        // A Markdown table row must stay on one line, so the break becomes a blank.
        QTest::newRow("line break") << "a\nb" << "a b";
    }

    void markdown_escapes()
    {
        QFETCH(QString, name);
        QFETCH(QString, escaped);
        QCOMPARE(markdown_escaped(name), escaped);
    }

    void markdown_table()
    {
        const QList<QStringList> rows = odd_rows();
        const QString note = QStringLiteral("6 moteurs classés  ·  ± = borne à 95 % d'Ordo (simulations)");
        const QString md = QString::fromUtf8(ranking_markdown(QStringLiteral("Résultats — Classement Elo"), HEADERS,
                                                              rows, note));
        const QStringList lines = md.split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("# Résultats — Classement Elo"));
        QCOMPARE(lines.at(1), QString());
        // Headers are escaped like names, hence the backslash before "#".
        QCOMPARE(lines.at(2), QStringLiteral("| \\# | Moteur | Elo | ± 95 % · simulations | Points | Parties | % |"));
        // The colon sets the alignment: the name column to the left, the numbers to the right.
        QCOMPARE(lines.at(3), QStringLiteral("| ---: | :--- | ---: | ---: | ---: | ---: | ---: |"));
        // Every row has its seven cells, whatever its name holds.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(unescaped_bars(lines.at(4 + i)), 8);
        // A whole row, to show that escaping touches the name and leaves the numbers, the ± and
        // the percent sign as they were.
        QVERIFY(md.contains(QStringLiteral("| 6 | Pipe \\| \\*star\\* | 2083.5 | ±197.8 | 2.0 | 10 | 20% |")));
        QVERIFY(md.contains(QStringLiteral("| 5 | 🚀 Rocket \\<b\\>\\& |")));
        // The two backslashes of the name are doubled, and its quotes stay bare.
        QVERIFY(md.contains(QStringLiteral("| 1 | Say \\\\\"hi\\\\\" |")));
        // The source of the errors stands under the table, apart from it.
        QCOMPARE(lines.at(4 + rows.size()), QString());
        QCOMPARE(lines.at(5 + rows.size()), note);
        QVERIFY(md.endsWith(QLatin1Char('\n')));
    }

    void html_escapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("all five") << "<b>&\"'" << "&lt;b&gt;&amp;&quot;&#39;";
        // Text that looks like an entity is still text, so its "&" is escaped again. The "&" has
        // to be dealt with before or together with the other characters, or "<" would end up as
        // "&amp;lt;".
        QTest::newRow("entity stays text") << "&amp;" << "&amp;amp;";
        QTest::newRow("others as they are") << "Шахматист 🚀 =1, | *" << "Шахматист 🚀 =1, | *";
    }

    void html_escapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(html_escaped(text), escaped);
    }

    void html_page_data()
    {
        QTest::addColumn<bool>("styled");
        QTest::newRow("styled") << true;
        QTest::newRow("plain") << false;
    }

    void html_page()
    {
        QFETCH(bool, styled);
        HtmlPage page;
        page.lang = QStringLiteral("fr");
        page.title = QStringLiteral("Résultats <Elo>");
        // The third member holds cell colours, and an empty list gives the ranking none.
        page.ranking = {HEADERS, odd_rows(), {}};
        page.errors_note = QStringLiteral("± = borne d'Ordo");
        page.cross_title = QStringLiteral("Tableau croisé");
        // The colours run parallel to the cells. The default QColor is invalid and stands for no
        // colour, so only the "0/0" cell is red.
        page.cross = {{"", "A&B", "Total"}, {{"A&B", "", "0/0"}}, {{QColor(), QColor(), QColor(Qt::red)}}};
        page.chart_title = QStringLiteral("Graphique Elo");
        // The chart is finished markup, so it must appear in the page unescaped, byte for byte.
        page.chart_svg = QByteArrayLiteral("<svg width=\"10\" height=\"10\"><rect width=\"5\" height=\"5\"/></svg>");
        page.styled = styled;
        const QString html = QString::fromUtf8(ranking_html(page));
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(html.contains(QStringLiteral("<title>Résultats &lt;Elo&gt;</title>")));
        QVERIFY(html.contains(QStringLiteral("<td class=\"name\">Say \\&quot;hi\\&quot;</td>")));
        QVERIFY(html.contains(QStringLiteral("<td class=\"name\">🚀 Rocket &lt;b&gt;&amp;</td>")));
        QVERIFY(html.contains(QStringLiteral("<td class=\"name\">Top, Engine</td>")));
        QVERIFY(html.contains(QStringLiteral("<td class=\"name\">=HYPERLINK(1)</td>")));
        QVERIFY(html.contains(QStringLiteral("<td class=\"name\">Шахматист 2</td>")));
        // The only bold tag in the input is inside an engine's name, so finding one would mean
        // that a name got through as markup.
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(html.contains(QStringLiteral("<p class=\"note\">± = borne d&#39;Ordo</p>")));
        QVERIFY(html.contains(QStringLiteral("<h2>Tableau croisé</h2>")));
        QVERIFY(html.contains(QStringLiteral("<td class=\"name\">A&amp;B</td>")));
        QVERIFY(html.contains(QString::fromUtf8(page.chart_svg)));
        // The first three ranks stand out, as in the window.
        QCOMPARE(html.count(QStringLiteral("<tr class=\"top\">")), 3);
        // Self-contained: nothing to fetch, nothing to run.
        QVERIFY(!html.contains(QStringLiteral("http:"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("https:"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("<link"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("@import"), Qt::CaseInsensitive));
        // The window's colours only in the styled page.
        QCOMPARE(html.contains(QStringLiteral("#0f0e0c")), styled);
        // A leftover such as %3 would be a placeholder of QString::arg without a value. Scores
        // like "20%" don't match, because their digits come before the sign.
        QVERIFY(!html.contains(QRegularExpression(QStringLiteral("%[0-9]"))));  // every colour filled in
        // The red of the "0/0" cell appears as an inline style in the styled page and is dropped
        // from the plain one.
        QCOMPARE(html.contains(QStringLiteral("style=\"background:#ff0000\"")), styled);
    }

    void html_without_games_or_chart()
    {
        // With no cross table and no chart set, their headings must go as well, and the one table
        // left is the ranking.
        HtmlPage page;
        page.title = QStringLiteral("T");
        page.ranking = {HEADERS, odd_rows(), {}};
        const QString html = QString::fromUtf8(ranking_html(page));
        QVERIFY(!html.contains(QStringLiteral("<h2>")));
        QVERIFY(!html.contains(QStringLiteral("<svg")));
        QCOMPARE(html.count(QStringLiteral("<table>")), 1);
    }
};

QTEST_MAIN(TestPublish)
#include "test_publish.moc"
