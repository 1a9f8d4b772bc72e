/*
 * Feeds BayesElo output to the converter and checks the entries read from it and the rating list
 * written from them. The header line decides which value of a row means what, so a table opens
 * with one of the header constants or a header of the test's own. Prompts and lines that are no
 * rows are passed over, while a row that does not fit its header leaves the whole table without a
 * result. Written lists are compared as text or read back with parse_rating_list. The inputs range
 * from single lines to real outputs and about fifty megabytes of noise.
 */
#include "calc/bayeselo_convert.h"
#include "calc/bayeselo_convert_detail.h"
#include "results/rating_entry_testing.h"
#include "support/files.h"
#include "support/reference_rules.h"
#include "results/rating_list.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The shortest header that holds every column a row needs.
const QString HEADER = QStringLiteral("Rank Name                        Elo    +    - games score\n");
// The two layouts real BayesElo builds print.
const QString CLASSIC = QStringLiteral("Rank Name                        Elo    +    - games score oppo. draws\n");
// Here Rating stands for Elo, # for games, Σ for points and Σ% for score. A row needs thirteen
// values after its name, against seven under CLASSIC and five under HEADER.
const QString CURRENT = QStringLiteral(
    "Rank Name                       Rating   Δ     +    -     #     Σ    Σ%     W    L    D   W%    =%   OppR \n");

// The rows' margins are checked on their own; most cases compare the rest.
QList<RatingEntry> without_margins(QList<RatingEntry> entries)
{
    // The list is taken by value, so the caller's own entries keep their margins and can still be
    // compared.
    for (RatingEntry &e : entries)
        e.err_plus = e.err_minus = std::nullopt;
    return entries;
}

// The first line of every list the converter writes. Tests compare it character for character, so
// the widths of its columns count.
const QString LIST_HEADER =
    QStringLiteral("   # PLAYER                           :  RATING  POINTS  PLAYED   (%)\n");

// Keeps the order of the list, so a test can check the sorting without spelling out the other
// fields.
QStringList names_of(const QList<RatingEntry> &entries)
{
    QStringList names;
    for (const RatingEntry &e : entries)
        names << e.name;
    return names;
}

// Fits HEADER: five values after the name. The 20 games at 50% always give 10.0 points, and only
// rank, name and Elo vary.
QString row(int rank, const QString &name, int elo)
{
    return QStringLiteral("%1 %2 %3 10 10 20 50%\n").arg(rank).arg(name).arg(elo);
}

QList<RatingEntry> plain_table(QStringView output)
{
    return without_margins(bayeselo::read_ratings_table(output));
}

} // namespace

// The tests share no state: each builds its input or reads it from a fixture, so they can run
// alone or in any order.
class TestBayesEloConvert : public QObject
{
    Q_OBJECT

private slots:
    void strip_prompts_data();
    void strip_prompts();
    void row_table_data();
    void row_table();
    void prompts_before_header_and_row();
    void header_forms_data();
    void header_forms();
    void rows_before_header_ignored();
    void times_and_short_lines_skipped();
    void empty_name_leaves_rank_free();
    void first_row_of_a_rank_wins();
    void stable_sort_by_elo();
    void row_that_does_not_fit_gives_no_result_data();
    void row_that_does_not_fit_gives_no_result();
    void header_without_needed_columns_data();
    void header_without_needed_columns();
    void real_layouts_data();
    void real_layouts();
    void margins_kept_for_the_table();
    void long_name_written_whole();
    void whole_elos_written_without_sign_of_zero();
    void classic_output();
    void ten_thousand_rows();
    void row_of_two_hundred_tokens();
    void invalid_utf8_in_name();
    void fifty_megabytes_of_noise();
};

void TestBayesEloConvert::strip_prompts_data()
{
    // As the rows below show, a prompt starts with an ASCII letter, goes on with letters, digits,
    // blanks, underscores or hyphens, and ends at the first >. Any other character before the >
    // means that there is no prompt.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("two prompts before the header")
        << QStringLiteral("ResultSet>ResultSet-EloRating>Rank Name   Elo")
        << QStringLiteral("Rank Name   Elo");
    QTest::newRow("blanks after the prompt go")
        << QStringLiteral("ResultSet-EloRating>   1 A 45") << QStringLiteral("1 A 45");
    QTest::newRow("tab after the prompt goes") << QStringLiteral("a>\t x") << QStringLiteral("x");
    // Trimmed to "ResultSet>" first, the line then loses its prompt and nothing is left.
    QTest::newRow("trailing white space goes first")
        << QStringLiteral("ResultSet>   \t ") << QString();
    QTest::newRow("prompt of blanks, digits, underscores and hyphens")
        << QStringLiteral("Result Set_2-x> rest") << QStringLiteral("rest");
    QTest::newRow("each prompt ends at the first >")
        << QStringLiteral("a>b>c>d e") << QStringLiteral("d e");
    // Blanks at the start go only together with a prompt before them; a row's own indentation
    // stays.
    QTest::newRow("leading blank left alone")
        << QStringLiteral("   1 SlowChess   3528   83   81 \t ")
        << QStringLiteral("   1 SlowChess   3528   83   81");
    QTest::newRow("leading digit left alone") << QStringLiteral("1a> x") << QStringLiteral("1a> x");
    QTest::newRow("bare > left alone") << QStringLiteral(">abc") << QStringLiteral(">abc");
    QTest::newRow("point ends the prompt's characters")
        << QStringLiteral("a.b> x") << QStringLiteral("a.b> x");
    QTest::newRow("non-ASCII letter starts no prompt")
        << QStringLiteral("\u00c9a> x") << QStringLiteral("\u00c9a> x");
    QTest::newRow("letters without > left alone")
        << QStringLiteral("abc def") << QStringLiteral("abc def");
    QTest::newRow("command letter after a prompt")
        << QStringLiteral("ResultSet-EloRating>x") << QStringLiteral("x");
}

void TestBayesEloConvert::strip_prompts()
{
    QFETCH(QString, line);
    QFETCH(QString, cleaned);
    QCOMPARE(bayeselo::strip_prompts(line), cleaned);

    // The same as removing the documented prompt pattern until it no longer matches.
    QString reference = line;
    while (!reference.isEmpty() && reference.back().isSpace())
        reference.chop(1);
    // Each turn drops one prompt: "a>b>c>d e" becomes "b>c>d e", then "c>d e", then "d e", where
    // the pattern no longer matches.
    for (QRegularExpressionMatch m = bayeselo::prompt_reference_re().match(reference); m.hasMatch();
         m = bayeselo::prompt_reference_re().match(reference))
        reference = reference.mid(m.capturedEnd());
    // The pattern's result is compared with the expected text of the data row, which checks that
    // expectation as well.
    QCOMPARE(reference, cleaned);
}

void TestBayesEloConvert::row_table_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<RatingEntry>>("expected");

    // An empty list, for lines that must give no entry.
    const QList<RatingEntry> none;
    // Without a points column, points are games times score: 1000 games at 60% give 600.0.
    QTest::newRow("classic, with the two further columns")
        << CLASSIC << QStringLiteral("1 EngineA 45 12 12 1000 60% -10 30%")
        << QList<RatingEntry>{entry(1, "EngineA", 45, 600.0, 1000, 60)};
    // CLASSIC asks for seven values after the name and this row has five. The next case shows the
    // same row accepted under the shorter header.
    QTest::newRow("classic header, a row without the further columns")
        << CLASSIC << QStringLiteral("3 EngineB -45 12 12 1000 40%") << none;
    QTest::newRow("short header, the same row")
        << HEADER << QStringLiteral("3 EngineB -45 12 12 1000 40%")
        << QList<RatingEntry>{entry(3, "EngineB", -45, 400.0, 1000, 40)};
    // The last seven tokens are the values and what lies between them and the rank is the name, so
    // the 2.1 stays in it. 57 games at 51% make 29.07 points, written as 29.1.
    QTest::newRow("name with blanks and a number")
        << CLASSIC << QStringLiteral("2 Deep Engine 2.1 10 20 21 57 51% 0 25%")
        << QList<RatingEntry>{entry(2, "Deep Engine 2.1", 10, 29.1, 57, 51)};
    // The points are the 16.5 of the Σ column, while the score of 58.9 is rounded to 59.
    QTest::newRow("current layout: points from Σ, score rounded")
        << CURRENT
        << QStringLiteral("   1 SlowChess Blitz 2.83 avx2   3143   0.0   83   81    28   16.5  58.9    7    2   19  25.0  67.9  3094")
        << QList<RatingEntry>{entry(1, "SlowChess Blitz 2.83 avx2", 3143, 16.5, 28, 59)};
    QTest::newRow("current layout, a name ending in a number")
        << CURRENT << QStringLiteral("   2 rofChade 2.321              3141   1.7   83   81    28   16.5  58.9    7    2   19  25.0  67.9  3094")
        << QList<RatingEntry>{entry(2, "rofChade 2.321", 3141, 16.5, 28, 59)};
    // Twelve values instead of thirteen: counted from the right, the word "Engine" would land in
    // the rating column and leave no name.
    QTest::newRow("current layout, a value missing")
        << CURRENT << QStringLiteral("   1 Engine   3143   0.0   83   81    28   16.5  58.9    7    2   19  25.0  67.9") << none;
    // 45 games at 45% are exactly 20.25 points, and the tie goes to the even digit, 20.2. The Elo
    // is cut and not rounded, 45.9 to 45.
    QTest::newRow("Elo truncated, points tie to the even digit")
        << HEADER << QStringLiteral("6 EngineF 45.9 10 10 45 45%")
        << QList<RatingEntry>{entry(6, "EngineF", 45, 20.2, 45, 45)};
    // Rounding down would give -46; cutting toward zero gives -45.
    QTest::newRow("negative Elo truncated toward zero")
        << HEADER << QStringLiteral("7 EngineG -45.9 10 10 10 50%")
        << QList<RatingEntry>{entry(7, "EngineG", -45, 5.0, 10, 50)};
    QTest::newRow("Elo with an exponent")
        << HEADER << QStringLiteral("8 EngineH 1e3 10 10 10 50%")
        << QList<RatingEntry>{entry(8, "EngineH", 1000, 5.0, 10, 50)};
    QTest::newRow("infinite Elo") << HEADER << QStringLiteral("9 EngineI inf 10 10 10 50%") << none;
    QTest::newRow("not-a-number Elo") << HEADER << QStringLiteral("9 EngineI nan 10 10 10 50%") << none;
    // An exponent too large for a double gives infinity, which is refused like a written "inf".
    // One that is too small, in the next case, counts as 0.
    QTest::newRow("Elo overflowing to infinity") << HEADER << QStringLiteral("9 EngineI 1e400 10 10 10 50%") << none;
    QTest::newRow("Elo underflowing to zero")
        << HEADER << QStringLiteral("9 EngineI -1e-400 10 10 10 50%")
        << QList<RatingEntry>{entry(9, "EngineI", 0, 5.0, 10, 50)};
    QTest::newRow("Elo that is a word") << HEADER << QStringLiteral("9 EngineI abc 10 10 10 50%") << none;
    QTest::newRow("signed margins")
        << HEADER << QStringLiteral("1 A 45 +12 -12 10 50%")
        << QList<RatingEntry>{entry(1, "A", 45, 5.0, 10, 50)};
    QTest::newRow("no games")
        << HEADER << QStringLiteral("1 A 45 12 12 0 50%") << QList<RatingEntry>{entry(1, "A", 45, 0.0, 0, 50)};
    QTest::newRow("score without a percent sign")
        << HEADER << QStringLiteral("4 EngineE 30 15 15 200 55")
        << QList<RatingEntry>{entry(4, "EngineE", 30, 110.0, 200, 55)};
    QTest::newRow("too few values for the header") << HEADER << QStringLiteral("7 12 12 1000 60%") << none;
    // Six tokens are just the rank and the five values, so nothing is left for a name.
    QTest::newRow("empty name") << HEADER << QStringLiteral("1 45 12 12 10 50%") << none;
    QTest::newRow("reserved name Player") << HEADER << QStringLiteral("5 Player 10 10 10 10 50%") << none;
    QTest::newRow("reserved name RANK") << HEADER << QStringLiteral("5 RANK 10 10 10 10 50%") << none;
    QTest::newRow("reserved name pLaYeR") << HEADER << QStringLiteral("5 pLaYeR 10 10 10 10 50%") << none;
    // The reserved words are refused in any mix of capitals, but only as the full name: "Player 1"
    // is an engine.
    QTest::newRow("only the whole name is compared")
        << HEADER << QStringLiteral("3 Player 1 44 12 12 10 50%")
        << QList<RatingEntry>{entry(3, "Player 1", 44, 5.0, 10, 50)};
    QTest::newRow("rank that is a word") << HEADER << QStringLiteral("x EngineA 45 12 12 1000 60%") << none;
    QTest::newRow("rank with a decimal point") << HEADER << QStringLiteral("1.0 EngineA 45 12 12 1000 60%") << none;
    QTest::newRow("rank with a plus sign")
        << HEADER << QStringLiteral("+1 EngineA 45 12 12 1000 60%")
        << QList<RatingEntry>{entry(1, "EngineA", 45, 600.0, 1000, 60)};
    QTest::newRow("all trailing percent signs go")
        << HEADER << QStringLiteral("1 EngineA 45 12 12 10 50%%")
        << QList<RatingEntry>{entry(1, "EngineA", 45, 5.0, 10, 50)};
    // With the percent sign taken off, no digits remain to be read.
    QTest::newRow("lone percent sign is no score") << HEADER << QStringLiteral("1 EngineA 45 12 12 10 %") << none;
    QTest::newRow("runs of blanks and tabs in a name become single blanks")
        << HEADER << QStringLiteral("1 Deep   Engine\t2 45 12 12 10 50%")
        << QList<RatingEntry>{entry(1, "Deep Engine 2", 45, 5.0, 10, 50)};
    // One more than the largest 32-bit int, 2147483647, which the last case below still accepts as
    // a number of games.
    QTest::newRow("rank beyond an int") << HEADER << QStringLiteral("2147483648 A 45 12 12 10 50%") << none;
    QTest::newRow("games of 40 digits")
        << HEADER << QStringLiteral("1 A 45 12 12 1234567890123456789012345678901234567890 50%") << none;
    // 33% of 2147483647 is 708669603.51, a product that would overflow an int if it were formed
    // from whole numbers.
    QTest::newRow("points of large games rounded")
        << HEADER << QStringLiteral("1 A 45 12 12 2147483647 33%")
        << QList<RatingEntry>{entry(1, "A", 45, 708669603.5, 2147483647, 33)};
}

void TestBayesEloConvert::row_table()
{
    QFETCH(QString, header);
    QFETCH(QString, line);
    QFETCH(QList<RatingEntry>, expected);
    // The whole list is compared, so a case that expects nothing also fails on a stray entry.
    QCOMPARE(plain_table(header + line + QLatin1Char('\n')), expected);
}

void TestBayesEloConvert::row_that_does_not_fit_gives_no_result_data()
{
    QTest::addColumn<QString>("output");

    // The rows ranked 1 and 3 are good, yet the one between them voids the whole table: a ranking
    // with an engine missing is not shown as if it were complete.
    QTest::newRow("a row without score") << HEADER + row(1, "Top", 60) + QStringLiteral("2 No score at all 55\n") + row(3, "Low", 50);
    // This line begins with a whole number, unlike the lines starting with a time that
    // times_and_short_lines_skipped sees passed over.
    QTest::newRow("progress line after the header") << HEADER + row(1, "Top", 60) + QStringLiteral("0 left    00:00:00,00\n");
    // Seven values follow the name where the current header asks for thirteen.
    QTest::newRow("classic row under a current header")
        << CURRENT + QStringLiteral("   1 SlowChess Blitz 2.83 avx2  3528   83   81    28   59%  3478   68%\n");
    // The x stands in the + column. Margins have to read as numbers too, even though many cases
    // here leave them out of the comparison.
    QTest::newRow("a value that does not read") << HEADER + QStringLiteral("1 A 45 x 12 10 50%\n");
}

void TestBayesEloConvert::row_that_does_not_fit_gives_no_result()
{
    QFETCH(QString, output);
    const bayeselo::Conversion c = bayeselo::convert(output);
    // The flag tells a caller that the output was not understood, and both texts stay empty so
    // that no partial list can be used.
    QVERIFY(!c.understood);
    QCOMPARE(c.rating_text, QString());
    QCOMPARE(c.display_text, QString());
    QCOMPARE(bayeselo::read_ratings_table(output).size(), qsizetype(0));
}

void TestBayesEloConvert::header_without_needed_columns_data()
{
    QTest::addColumn<QString>("header");
    // Each row has as many values as its header has titles, so only the header can be the reason
    // for the refusal.
    QTest::addColumn<QString>("line");

    QTest::newRow("no rating") << QStringLiteral("Rank Name + - games score") << QStringLiteral("1 A 12 12 10 50%");
    QTest::newRow("no games") << QStringLiteral("Rank Name Elo + - score") << QStringLiteral("1 A 45 12 12 50%");
    QTest::newRow("neither score nor points") << QStringLiteral("Rank Name Elo + - games") << QStringLiteral("1 A 45 12 12 10");
    // Elo and Rating both name the rating column, and with two of them there is no telling which
    // one to use.
    QTest::newRow("rating named twice") << QStringLiteral("Rank Name Elo Rating games score") << QStringLiteral("1 A 45 45 10 50%");
    QTest::newRow("titles unknown") << QStringLiteral("Rank Name Wert Partien Quote") << QStringLiteral("1 A 45 10 50%");
}

void TestBayesEloConvert::header_without_needed_columns()
{
    QFETCH(QString, header);
    QFETCH(QString, line);
    const bayeselo::Conversion c = bayeselo::convert(header + QLatin1Char('\n') + line + QLatin1Char('\n'));
    QVERIFY(!c.understood);
    QCOMPARE(c.rating_text, QString());
}

void TestBayesEloConvert::real_layouts_data()
{
    // The text cells below are plain literals; Qt Test stores them as QString, which is what these
    // columns and the QFETCH calls expect.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("engines");
    QTest::addColumn<QString>("top_name");
    QTest::addColumn<double>("top_elo");
    QTest::addColumn<double>("top_pts");
    QTest::addColumn<int>("top_plus");
    QTest::addColumn<int>("top_minus");
    QTest::addColumn<QString>("last_name");
    QTest::addColumn<double>("last_elo");

    QTest::newRow("classic, offset") << "bayeselo-classic.txt" << 8 << "SlowChess Blitz 2.83 avx2" << 3528.0 << 16.5
                                     << 83 << 81 << "Minic 3.18" << 3398.0;
    QTest::newRow("current") << "bayeselo-newer-layout.txt" << 8 << "SlowChess Blitz 2.83 avx2" << 3143.0 << 16.5
                             << 83 << 81 << "Minic 3.18" << 3013.0;
    // The offset moves all the Elos by the same amount: against the row above, the top goes from
    // 3143 to 3528 and the last from 3013 to 3398, both by 385.
    QTest::newRow("current, offset") << "bayeselo-newer-layout-offset.txt" << 8 << "SlowChess Blitz 2.83 avx2"
                                     << 3528.0 << 16.5 << 83 << 81 << "Minic 3.18" << 3398.0;
    // An empty name switches off the checks on that end of the list, so the zeros beside it are
    // never compared.
    QTest::newRow("two engines") << "match-newer.txt" << 2 << QString() << 0.0 << 0.0 << 0 << 0 << QString() << 0.0;
    QTest::newRow("sparse Swiss") << "swiss-sparse-newer.txt" << 42 << "04StockfishClassical 202007311012" << 3263.0
                                  << 3.5 << 208 << 191 << QString() << 0.0;
    QTest::newRow("low draws") << "lowdraw-newer.txt" << 16 << QString() << 0.0 << 0.0 << 0 << 0 << QString() << 0.0;
}

void TestBayesEloConvert::real_layouts()
{
    QFETCH(QString, file);
    QFETCH(int, engines);
    QFETCH(QString, top_name);
    QFETCH(double, top_elo);
    QFETCH(double, top_pts);
    QFETCH(int, top_plus);
    QFETCH(int, top_minus);
    QFETCH(QString, last_name);
    QFETCH(double, last_elo);

    const QString output = fixture_text(file);
    // Stops here if the fixture is missing or empty, so that the failure is not taken for one of
    // the converter.
    QVERIFY(!output.isEmpty());
    const bayeselo::Conversion c = bayeselo::convert(output);
    QVERIFY(c.understood);
    const QList<RatingEntry> written = parse_rating_list(c.rating_text);
    const RatingTable shown = read_rating_table(c.display_text);
    QCOMPARE(written.size(), qsizetype(engines));
    // Both texts must hold the same entries in the same order; the one for display only adds the
    // margins.
    QCOMPARE(without_margins(shown.entries), written);
    QCOMPARE(shown.errors, ErrorSource::Margins);
    for (qsizetype i = 0; i < written.size(); ++i) {
        // Ranked by Elo, and no name swallowed a number of its row.
        QCOMPARE(written[i].rank, int(i + 1));
        if (i > 0)
            QVERIFY(written[i - 1].elo >= written[i].elo);
        // A number with one decimal between two blanks, such as the 0.0 of a row's Δ column, means
        // that values slipped into the name. Versions like 2.83 have two decimals and do not
        // match.
        QVERIFY2(!written[i].name.contains(QRegularExpression(QStringLiteral("\\s\\d+\\.\\d\\s"))),
                 qPrintable(written[i].name));
        QVERIFY(written[i].played > 0);
        // Both margins have to be present before they are read through the optional. The check on
        // the error source above already expects them.
        QVERIFY(*shown.entries[i].err_plus > 0 && *shown.entries[i].err_minus > 0);
    }
    if (!top_name.isEmpty()) {
        QCOMPARE(written.first().name, top_name);
        QCOMPARE(written.first().elo, top_elo);
        QCOMPARE(written.first().pts, top_pts);
        QCOMPARE(*shown.entries.first().err_plus, double(top_plus));
        QCOMPARE(*shown.entries.first().err_minus, double(top_minus));
    }
    if (!last_name.isEmpty()) {
        QCOMPARE(written.last().name, last_name);
        QCOMPARE(written.last().elo, last_elo);
    }
}

void TestBayesEloConvert::margins_kept_for_the_table()
{
    // The input lists the weaker engine first, so the two rows change places. Their four margins
    // all differ, and one left behind by the sorting, or a plus swapped with a minus, would show.
    const QString output = CURRENT
        + QStringLiteral("   1 Lower   3000   0.0   90   70    10    4.0  40.0    2    4    4  20.0  40.0  3050\n"
                         "   2 Upper   3100   0.0   60   95    10    6.0  60.0    4    2    4  40.0  40.0  3000\n");
    const bayeselo::Conversion c = bayeselo::convert(output);
    const QList<RatingEntry> shown = parse_rating_list(c.display_text);
    QCOMPARE(shown.size(), qsizetype(2));
    QCOMPARE(shown[0].name, QStringLiteral("Upper"));
    QCOMPARE(shown[0].err_plus, std::optional<double>(60));
    QCOMPARE(shown[0].err_minus, std::optional<double>(95));
    QCOMPARE(shown[1].err_plus, std::optional<double>(90));
    QCOMPARE(shown[1].err_minus, std::optional<double>(70));
    // The file keeps the rating list layout, without the margins.
    QVERIFY(c.rating_text.startsWith(LIST_HEADER));
    // Reading both texts back shows that they differ in the margins alone.
    QCOMPARE(parse_rating_list(c.rating_text), without_margins(shown));
}

void TestBayesEloConvert::prompts_before_header_and_row()
{
    // With the prompts left in, the first line would not begin with Rank and the second would not
    // begin with a number.
    const QString output = QStringLiteral(
        "ResultSet>ResultSet-EloRating>Rank Name Elo + - games score\n"
        "ResultSet-EloRating>   1 EngineA 45 12 12 10 50%\n");
    QCOMPARE(plain_table(output),
             QList<RatingEntry>{entry(1, "EngineA", 45, 5.0, 10, 50)});
}

void TestBayesEloConvert::header_forms_data()
{
    QTest::addColumn<QString>("header");
    // Whether the line counts as a header, after which rows are read.
    QTest::addColumn<bool>("opens");

    QTest::newRow("small letters") << QStringLiteral("rank name elo + - games score") << true;
    QTest::newRow("indented, tab between the words") << QStringLiteral("   Rank\tName Elo + - games score") << true;
    QTest::newRow("anything may follow Name") << QStringLiteral("RANK NAMES Elo + - games score") << true;
    // U+212A becomes a plain k when case is folded, so a comparison without regard to case accepts
    // it.
    QTest::newRow("Kelvin sign as k") << QStringLiteral("Ran\u212a Name Elo + - games score") << true;
    // Five columns after the name, like the other headers here, so that the one row used by the
    // test fits it too.
    QTest::newRow("current titles") << QStringLiteral("Rank Name Rating + - # Σ%") << true;
    QTest::newRow("text before Rank") << QStringLiteral("Table: Rank Name Elo + - games score") << false;
    QTest::newRow("no blank between the words") << QStringLiteral("RankName Elo + - games score") << false;
    QTest::newRow("Rank alone") << QStringLiteral("Rank") << false;
}

void TestBayesEloConvert::header_forms()
{
    QFETCH(QString, header);
    QFETCH(bool, opens);
    const QList<RatingEntry> entries =
        plain_table(header + QStringLiteral("\n1 EngineA 45 12 12 10 50%\n"));
    // The row is good under any of the accepted headers, so the number of entries tells whether
    // the header was recognised.
    QCOMPARE(entries.size(), qsizetype(opens ? 1 : 0));
}

void TestBayesEloConvert::rows_before_header_ignored()
{
    // Both rows would be good after a header. Standing before it they are neither read nor held
    // against the table that follows.
    const QString before = QStringLiteral("1 Early 45 12 12 10 50%\n2 Earlier 40 12 12 10 50%\n");
    QCOMPARE(bayeselo::convert_to_ordo_format(before), QString());
    QCOMPARE(names_of(plain_table(before + HEADER + row(3, "Late", 30))),
             QStringList{"Late"});
    // No entries give an empty text and not a lone header line, so a caller can test for
    // emptiness.
    QCOMPARE(bayeselo::convert_to_ordo_format(QString()), QString());
    QCOMPARE(bayeselo::convert_to_ordo_format(HEADER), QString());
}

void TestBayesEloConvert::times_and_short_lines_skipped()
{
    // Under the same header only the row of D is one to be read. The lines starting with a time
    // have enough tokens but no whole number as rank, and those with a prompt shrink to "x" and to
    // nothing.
    const QString output = HEADER
        + QStringLiteral("12:34:56 A 45 12 12 10 50%\n"
                         "   12:34:56 B 45 12 12 10 50%\n"
                         "ResultSet-EloRating>x\n"
                         "ResultSet>\n"
                         "   1:2 C 45 12 12 10 50%\n"
                         "4 D 45 12 12 10 50%\n");
    QCOMPARE(names_of(plain_table(output)), QStringList{"D"});
}

void TestBayesEloConvert::empty_name_leaves_rank_free()
{
    // The row without a name and the row with the reserved one are passed over without claiming
    // ranks 1 and 5. If they did, Later and Fifth would be dropped as repeats.
    const QString output = HEADER
        + QStringLiteral("1 45 12 12 10 50%\n5 player 10 10 10 10 50%\n1 Later 40 12 12 10 50%\n"
                         "5 Fifth 30 12 12 10 50%\n");
    QCOMPARE(names_of(plain_table(output)), (QStringList{"Later", "Fifth"}));
}

void TestBayesEloConvert::first_row_of_a_rank_wins()
{
    // EngineX has the highest Elo, so it would head the list if the second row of rank 2 replaced
    // the first or was added to it.
    const QString output = HEADER + row(2, "EngineB", 10) + row(2, "EngineX", 90) + row(3, "EngineC", 5);
    QCOMPARE(names_of(plain_table(output)), (QStringList{"EngineB", "EngineC"}));
}

void TestBayesEloConvert::stable_sort_by_elo()
{
    // The two engines at 10 keep the order of the input behind the one at 20, and the ranks are
    // numbered anew from 1 after the sorting.
    const QString output = HEADER + row(1, "FirstTen", 10) + row(2, "Twenty", 20)
        + row(3, "SecondTen", 10);
    QCOMPARE(parse_rating_list(bayeselo::convert_to_ordo_format(output)),
             (QList<RatingEntry>{entry(1, "Twenty", 20, 10.0, 20, 50),
                                 entry(2, "FirstTen", 10, 10.0, 20, 50),
                                 entry(3, "SecondTen", 10, 10.0, 20, 50)}));
}

void TestBayesEloConvert::long_name_written_whole()
{
    // A name wider than its column is not cut: the colon follows it directly and the numbers move
    // to the right.
    const QString name = QStringLiteral("An Engine With A Name Longer Than Its Column");
    QCOMPARE(bayeselo::convert_to_ordo_format(HEADER + row(1, name, 45)),
             LIST_HEADER + QStringLiteral("   1 ") + name
                 + QStringLiteral(":    45.0    10.0      20    50\n"));
}

void TestBayesEloConvert::whole_elos_written_without_sign_of_zero()
{
    // Cutting -0.5 toward zero gives a negative zero, which would print as -0.0.
    QCOMPARE(bayeselo::convert_to_ordo_format(HEADER + QStringLiteral("1 Half -0.5 10 10 20 50%\n")),
             LIST_HEADER
                 + QStringLiteral("   1 Half                               :     0.0    10.0      20    50\n"));
}

void TestBayesEloConvert::classic_output()
{
    const QString converted = bayeselo::convert_to_ordo_format(fixture_text(QStringLiteral("bayeselo-classic.txt")));

    // The text is compared to the character, which fixes the widths and the decimals. The classic
    // layout has no points column, so they are worked out: 28 games at 54% are 15.12, written as
    // 15.1.
    QCOMPARE(converted,
             LIST_HEADER
                 + QStringLiteral(
                     "   1 SlowChess Blitz 2.83 avx2          :  3528.0    16.5      28    59\n"
                     "   2 rofChade 2.321                     :  3526.0    16.5      28    59\n"
                     "   3 Koivisto 7.15_L1                   :  3519.0    16.0      28    57\n"
                     "   4 RubiChess 20220223                 :  3500.0    15.1      28    54\n"
                     "   5 Ethereal 13.56_NNUE-A27E           :  3491.0    14.6      28    52\n"
                     "   6 Revenge 20220211                   :  3479.0    13.4      28    48\n"
                     "   7 Nemorino 6.11                      :  3437.0    10.9      28    39\n"
                     "   8 Minic 3.18                         :  3398.0     9.0      28    32\n"));
    // Reading the list back gives the same values, so nothing is lost on the way through the file
    // layout.
    QCOMPARE(without_margins(parse_rating_list(converted)),
             (QList<RatingEntry>{
                 entry(1, "SlowChess Blitz 2.83 avx2", 3528, 16.5, 28, 59),
                 entry(2, "rofChade 2.321", 3526, 16.5, 28, 59),
                 entry(3, "Koivisto 7.15_L1", 3519, 16.0, 28, 57),
                 entry(4, "RubiChess 20220223", 3500, 15.1, 28, 54),
                 entry(5, "Ethereal 13.56_NNUE-A27E", 3491, 14.6, 28, 52),
                 entry(6, "Revenge 20220211", 3479, 13.4, 28, 48),
                 entry(7, "Nemorino 6.11", 3437, 10.9, 28, 39),
                 entry(8, "Minic 3.18", 3398, 9.0, 28, 32),
             }));
}

void TestBayesEloConvert::ten_thousand_rows()
{
    QString output = HEADER;
    // The remainders keep the Elos between 0 and 996 and the scores between 0 and 100. Each Elo
    // comes up about ten times, which gives the sorting many ties.
    for (int i = 1; i <= 10000; ++i)
        output += QStringLiteral("%1 Engine %2 %3 10 10 100 %4%\n").arg(i).arg(i).arg(i % 997).arg(i % 101);
    const QList<RatingEntry> entries = parse_rating_list(bayeselo::convert_to_ordo_format(output));
    QCOMPARE(entries.size(), qsizetype(10000));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i].rank, int(i + 1));
        if (i > 0)
            QVERIFY(entries[i - 1].elo >= entries[i].elo);
    }
    QCOMPARE(entries.front().elo, 996.0);
    // Engines 996, 1993, 2990 and so on all have 996 Elo; the first of them leads only because
    // ties keep the order of the input.
    QCOMPARE(entries.front().name, QStringLiteral("Engine 996"));
    QCOMPARE(entries.back().elo, 0.0);
}

void TestBayesEloConvert::row_of_two_hundred_tokens()
{
    QStringList words;
    // 194 words, the rank and five values make 200 tokens.
    for (int i = 0; i < 194; ++i)
        words << QStringLiteral("w%1").arg(i);
    // The words are joined by two blanks here and by one in the expected name, so the merging of
    // blanks is tested over a long name as well. The line has no line feed at its end, and the
    // last row must be read all the same.
    const QString line = QStringLiteral("1 ") + words.join(QLatin1String("  "))
        + QStringLiteral(" 45 12 12 10 50%");
    QCOMPARE(plain_table(HEADER + line),
             QList<RatingEntry>{entry(1, words.join(QLatin1Char(' ')), 45, 5.0, 10, 50)});
}

void TestBayesEloConvert::invalid_utf8_in_name()
{
    // Neither of the bytes 0xff and 0xfe can occur in UTF-8, and each turns into one replacement
    // character. The lone 0xc3 starts a sequence that the line feed breaks off, leaving a short
    // line that must not void the table.
    const QByteArray bytes = HEADER.toUtf8() + QByteArray("1 Bad\xff\xfeName 45 12 12 10 50%\n\xc3\n");
    QCOMPARE(plain_table(QString::fromUtf8(bytes)),
             QList<RatingEntry>{entry(1, QStringLiteral("Bad\ufffd\ufffdName"), 45, 5.0, 10, 50)});
}

void TestBayesEloConvert::fifty_megabytes_of_noise()
{
    // Lines that all reach the token stage, a 1 MB line of prompts and a
    // 1 MB line of tokens, without a single usable row.
    QString output = HEADER;
    // 500000 prompts of two characters each. They have to come off in one pass: copying the rest
    // of the line for each of them would take time growing with the square of its length.
    output += QStringLiteral("a>").repeated(500000) + QLatin1Char('\n');
    // The last five tokens are "y 1 2 3 4%", which puts the y in the Elo column, so the line gives
    // no entry for all its good-looking parts.
    output += QStringLiteral("1 x 1 2 3 4% ").repeated(80000) + QStringLiteral("y 1 2 3 4%\n");
    // The first line has a reserved name and the second a score that is a word, so neither yields
    // an entry.
    const QString noise = QStringLiteral("ResultSet-EloRating>  7 Player 10 10 10 10 50%\n"
                                         "3 Some engine 1 2 3 4 five%\n");
    output += noise.repeated(int(48 * 1000 * 1000 / noise.size()));
    // Keeps the test at its intended size should the lines above be changed.
    QVERIFY(output.size() > 49 * 1000 * 1000);
    QCOMPARE(bayeselo::convert_to_ordo_format(output), QString());
}

// The converter works on text alone, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestBayesEloConvert)
#include "test_bayeselo_convert.moc"
