/*
 * Checks that points worked back from a rounded percentage are replaced by points counted from the
 * games, and that they stay as they are when the games don't fit the entry. The small cases build
 * PGN text with games(), read it through table_of() and hand it with a one-entry list to
 * use_counted_points(), which changes the list in place. The league case takes a classic ratings
 * table and its games from fixtures, recounts, writes the list out, parses it back and compares it
 * with the current layout's points.
 */
#include "calc/bayeselo_convert_detail.h"
#include "calc/counted_points.h"
#include "results/rating_list.h"
#include "support/files.h"
#include "ratingcore/pgn_reader.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <string>

namespace {

// Each turn appends one whole one-move game, so texts can be joined with + to mix results. The
// result goes into both the tag and the movetext, which keeps the two in agreement. A count of 0
// gives empty text.
QByteArray games(const char *white, const char *black, const char *result, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray("[White \"") + white + "\"]\n[Black \"" + black + "\"]\n[Result \"" + result + "\"]\n\n1. e4 "
            + result + "\n\n";
    return text;
}

ratingcore::GameTable table_of(const QByteArray &pgn)
{
    ratingcore::GameTable table;
    ratingcore::read_pgn_text(std::string_view(pgn.constData(), std::size_t(pgn.size())), table);
    return table;
}

RatingEntry entry(const QString &name, int played, double pts)
{
    RatingEntry e;
    e.rank = 1;
    e.name = name;
    e.played = played;
    e.pts = pts;
    return e;
}

}  // namespace

class TestCountedPoints : public QObject
{
    Q_OBJECT

private slots:
    void points_of_one_entry_data()
    {
        QTest::addColumn<QByteArray>("pgn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("played");
        QTest::addColumn<double>("pts");  // as worked back from the rounded score
        QTest::addColumn<double>("expected");

        // 503.5 of 1000 prints as 50 %, which gives 500.0.
        const QByteArray long_match = games("Alpha", "Beta", "1-0", 400) + games("Beta", "Alpha", "1-0", 393)
            + games("Alpha", "Beta", "1/2-1/2", 207);
        // Alpha has 400 wins and 207 draws: 400 + 103.5 = 503.5 points from 400 + 393 + 207 = 1000
        // games.
        QTest::newRow("counted, not worked back") << long_match << "Alpha" << 1000 << 500.0 << 503.5;
        QTest::newRow("the other side") << long_match << "Beta" << 1000 << 500.0 << 496.5;
        QTest::newRow("blanks inside the name read as the table shows them")
            << games("Deep  Thought\t2", "Beta", "1/2-1/2", 3) << "Deep Thought 2" << 3 << 1.5 << 1.5;
        // Three wins and four draws make 3 + 2 = 5.0 points. The backslashes are part of the name,
        // in the games as in the entry.
        QTest::newRow("escapes kept, as the calculators keep them")
            << games("Quote \\\"Q\\\" Engine", "Beta", "1-0", 3) + games("Beta", "Quote \\\"Q\\\" Engine", "1/2-1/2", 4)
            << "Quote \\\"Q\\\" Engine" << 7 << 4.9 << 5.0;
        QTest::newRow("not among the games: kept") << long_match << "Gamma" << 1000 << 500.0 << 500.0;
        QTest::newRow("other number of games: kept") << long_match << "Alpha" << 999 << 499.5 << 499.5;
        // Both spellings show as "A B" and each has 2 games, so the number played cannot tell them
        // apart. Counting would give 2.0 or 0.0; the 1.0 stays.
        QTest::newRow("two engines shown alike: kept")
            << games("A B", "C", "1-0", 2) + games("A  B", "C", "0-1", 2) << "A B" << 2 << 1.0 << 1.0;
        QTest::newRow("case matters") << long_match << "alpha" << 1000 << 500.0 << 500.0;
    }

    void points_of_one_entry()
    {
        QFETCH(QByteArray, pgn);
        QFETCH(QString, name);
        QFETCH(int, played);
        QFETCH(double, pts);
        QFETCH(double, expected);
        QList<RatingEntry> entries{entry(name, played, pts)};
        bayeselo::use_counted_points(entries, table_of(pgn));
        QCOMPARE(entries.first().pts, expected);
        // Only the points may change, even where a count replaces them.
        QCOMPARE(entries.first().played, played);
        QCOMPARE(entries.first().name, name);
    }

    // The classic table of a real run on league.pgn: counted from the games,
    // every engine's points are those the current layout prints (Σ), where
    // the whole per cents give 15.1, 14.6, 13.4 or 10.9.
    void classic_table_gets_the_current_layouts_points()
    {
        bayeselo::RatingsTable classic = bayeselo::read_table(fixture_text(QStringLiteral("bayeselo-classic.txt")));
        const bayeselo::RatingsTable current =
            bayeselo::read_table(fixture_text(QStringLiteral("bayeselo-newer-layout.txt")));
        QVERIFY(!classic.exact_points);
        QVERIFY(current.exact_points);
        QCOMPARE(classic.entries.size(), qsizetype(8));
        QCOMPARE(current.entries.size(), qsizetype(8));
        // Counts engines found in both tables whose points differ. Four of them show that the
        // fixtures need the recount; with none, the comparison at the end would pass without it.
        int wrong_before = 0;
        for (const RatingEntry &c : classic.entries) {
            for (const RatingEntry &e : current.entries)
                wrong_before += e.name == c.name && e.pts != c.pts;
        }
        QCOMPARE(wrong_before, 4);

        ratingcore::GameTable league;
        std::string error;
        QVERIFY(ratingcore::read_pgn_file(QFile::encodeName(fixture_path("league.pgn")).toStdString(), league, &error));
        bayeselo::use_counted_points(classic.entries, league);
        // The written list carries them.
        const QList<RatingEntry> written = parse_rating_list(bayeselo::lay_out(classic).rating_text);
        QCOMPARE(written.size(), qsizetype(8));
        for (const RatingEntry &w : written) {
            const auto same = std::find_if(current.entries.cbegin(), current.entries.cend(),
                                           [&w](const RatingEntry &e) { return e.name == w.name; });
            // A failed check leaves the function, so the end iterator is not dereferenced below;
            // the message names the engine that had no match.
            QVERIFY2(same != current.entries.cend(), qPrintable(w.name));
            QCOMPARE(w.pts, same->pts);
            QCOMPARE(w.played, same->played);
        }
    }
};

QTEST_GUILESS_MAIN(TestCountedPoints)
#include "test_counted_points.moc"
