// The tournament view's plain parts: the cross table against Ordo's own
// head-to-head file, the likelihood of superiority, the reader and the CSVs.
#include "support/files.h"

#include "ratingcore/pgn_reader.h"
#include "tournament/cell_text.h"
#include "tournament/cross_table.h"
#include "tournament/event_match.h"
#include "tournament/game_reader.h"
#include "tournament/los.h"
#include "tournament/tournament_export.h"
#include "results/rating_list.h"
#include "text/csv_fields.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Checks the tournament code in memory, with no window, by comparing counts, probabilities and
// exported text with known answers. Most tests turn PGN, from a fixture or an inline string, into
// a GameTable, build a CrossTable from it in the order of a ranking, and read cells by row and
// column index. Those indices follow the engines the table kept, not the ranking passed in, so a
// name goes through index_of first wherever the two may differ. The likelihood tests feed numbers
// straight in, or build a LosMatrix from a ranking with or without a cross table.
struct Expected {
    QString engine, opponent;
    int games, wins, draws, losses;
    QString score;  // per cent, one decimal
};

// Every "opponent : games ( +, =, -), (%)" line of Ordo's head-to-head file,
// under the engine whose block it stands in.
QList<Expected> head_to_head(const QString &text)
{
    // The lazy name ends at the first number followed by exactly " :". For "Minic 3.18" the match
    // cannot stop after "Minic", because the rating and not a colon comes after 3.18, so version
    // numbers stay in the name.
    static const QRegularExpression engine_line(QStringLiteral("^\\d+\\) (.+?)\\s+-?[\\d.]+ :"));
    // Opponent lines start with white space and engine lines with a digit, so no line can match
    // both patterns. The captures are name, games, wins, draws, losses and percentage, in that
    // order.
    static const QRegularExpression opponent_line(
        QStringLiteral("^\\s+(.+?)\\s+:\\s+(\\d+) \\(\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)\\),\\s+([\\d.]+) :"));
    QList<Expected> out;
    // Carries the block's engine from its heading down to the opponent lines below it. Lines that
    // match neither pattern, such as column titles, are passed over.
    QString engine;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const auto e = engine_line.match(line);
        if (e.hasMatch()) {
            engine = e.captured(1);
            continue;
        }
        const auto o = opponent_line.match(line);
        if (o.hasMatch())
            out.append({engine, o.captured(1), o.captured(2).toInt(), o.captured(3).toInt(), o.captured(4).toInt(),
                        o.captured(5).toInt(), o.captured(6)});
    }
    return out;
}

// Builds a ranking row for the tests. The upper margin comes before the lower one, and leaving
// them out means "no error known", which differs from an error of zero.
RankedEngine engine(const char *name, double elo, std::optional<double> plus = {},
                    std::optional<double> minus = {}, bool anchor = false)
{
    RankedEngine e;
    e.name = QString::fromUtf8(name);
    e.elo = elo;
    e.err_plus = plus;
    e.err_minus = minus;
    e.anchor = anchor;
    return e;
}

}  // namespace

// Qt Test runs a slot whose name ends in _data first, then calls the slot of the same name without
// the suffix once for each row. Both names must therefore change together.
class TestTournamentLogic : public QObject
{
    Q_OBJECT

private slots:
    void cross_table_equals_ordo_head_to_head()
    {
        const GameRead read = read_games(fixture_path("league.pgn"));
        QVERIFY2(read.ok, qPrintable(read.error));
        const QList<Expected> expected =
            head_to_head(QString::fromUtf8(read_bytes(fixture_path("ordo-head-to-head.txt"))));
        // Eight engines with seven opponents each make 56 lines, every pairing seen from both
        // sides. Without this check a pattern that matched nothing would leave the loops below
        // empty and the test would pass.
        QCOMPARE(expected.size(), 8 * 7);

        // Ordo's order, reversed, so that order and counts are told apart.
        QStringList order;
        // Each engine heads seven entries, so it is added only at its first. Prepending is what
        // reverses the order.
        for (const Expected &e : expected)
            if (!order.contains(e.engine))
                order.prepend(e.engine);
        const CrossTable table = CrossTable::build(read.table, order);
        QCOMPARE(table.names(), order);
        QCOMPARE(table.pairings(), 28);
        for (const Expected &e : expected) {
            const int r = table.index_of(e.engine);
            const int c = table.index_of(e.opponent);
            // An unknown name gives -1, so both indices are checked before they are used to read a
            // cell.
            QVERIFY2(r >= 0 && c >= 0, qPrintable(e.engine + " / " + e.opponent));
            // The cell is seen from the row's engine: its wins are the games that r won against c.
            // The same pairing comes up again with the sides swapped, which would reveal a
            // transposed table.
            const HeadToHead h = table.at(r, c);
            const QString pair = e.engine + " vs " + e.opponent;
            QVERIFY2(h.games() == std::uint64_t(e.games), qPrintable(pair));
            QVERIFY2(h.wins == std::uint64_t(e.wins), qPrintable(pair));
            QVERIFY2(h.draws == std::uint64_t(e.draws), qPrintable(pair));
            QVERIFY2(h.losses == std::uint64_t(e.losses), qPrintable(pair));
            // score() is a fraction, so 2.5 points from four games is 0.625 and prints as "62.5".
            // Comparing text at one decimal uses the precision the file itself has.
            QCOMPARE(QString::number(100.0 * h.score(), 'f', 1), e.score);
        }
        // Totals: rofChade's header line reads 28 (+7,=19,-2).
        const HeadToHead rof = table.total(table.index_of(QStringLiteral("rofChade 2.321")));
        QCOMPARE(rof.wins, std::uint64_t(7));
        QCOMPARE(rof.draws, std::uint64_t(19));
        QCOMPARE(rof.losses, std::uint64_t(2));
        // Each game counts once here, though it stands in the totals of both its players. Adding
        // up the eight totals would give 224.
        QCOMPARE(table.games(), std::uint64_t(112));
    }

    // Only the ranking's engines with games, each once; games against any
    // other engine count nowhere, not even in the totals.
    void cross_table_holds_the_ranked_engines_that_played()
    {
        ratingcore::GameTable games;
        // Three games: A beats B, C draws with A, and B against D has no result. C is left out of
        // the ranking below, and D is in it but has no finished game.
        ratingcore::read_pgn_text("[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n"
                                  "[White \"C\"]\n[Black \"A\"]\n[Result \"1/2-1/2\"]\n\n1. e4 1/2-1/2\n\n"
                                  "[White \"B\"]\n[Black \"D\"]\n[Result \"*\"]\n\n1. e4 *\n",
                                  games);
        // Ghost never played, D has only the unfinished game and B is listed twice. What remains
        // is B at index 0 and A at index 1, in the ranking's order.
        const CrossTable t = CrossTable::build(games, {QStringLiteral("B"), QStringLiteral("Ghost"),
                                                       QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("B")});
        QCOMPARE(t.names(), (QStringList{"B", "A"}));
        QCOMPARE(t.index_of(QStringLiteral("C")), -1);
        QCOMPARE(cross_cell_text(t.at(1, 0)), QStringLiteral("1/1"));
        QCOMPARE(cross_cell_text(t.at(0, 1)), QStringLiteral("0/1"));
        // A also drew with C, yet its total stays at 1/1, because C has no column. Counting that
        // game would give 1.5/2.
        QCOMPARE(cross_cell_text(t.total(1)), QStringLiteral("1/1"));
        QCOMPARE(cross_cell_text(t.total(0)), QStringLiteral("0/1"));
        QCOMPARE(t.pairings(), 1);
        // games() is wider than the totals: it includes the draw with C, which no cell shows. With
        // the one skipped game it accounts for all three games read.
        QCOMPARE(t.games(), std::uint64_t(2));
        QCOMPARE(t.skipped(), std::uint64_t(1));
    }

    // A ranking is held against a PGN: shown when at least half of its
    // engines played in it, and then only those.
    void ranking_against_the_games_data()
    {
        QTest::addColumn<QStringList>("ranking");
        QTest::addColumn<int>("played");
        QTest::addColumn<bool>("other");
        QTest::addColumn<QStringList>("shown");

        // The games: the league's eight engines.
        const QStringList league{"rofChade 2.321", "SlowChess Blitz 2.83 avx2", "Koivisto 7.15_L1",
                                 "RubiChess 20220223", "Ethereal 13.56_NNUE-A27E", "Revenge 20220211",
                                 "Nemorino 6.11", "Minic 3.18"};
        // Ten names that are not among the league's. With two league engines added below, 2 of 12
        // have played, well under half, although the same two would pass in a ranking of four.
        QStringList season_b;
        for (int i = 0; i < 10; ++i)
            season_b.append(QStringLiteral("Season B engine %1").arg(i));
        QTest::newRow("the PGN's own ranking") << league << 8 << false << league;
        QTest::newRow("part of the PGN's engines")
            << QStringList{"Minic 3.18", "Nemorino 6.11"} << 2 << false << QStringList{"Minic 3.18", "Nemorino 6.11"};
        QTest::newRow("half played: the same event, those shown")
            << QStringList{"Minic 3.18", "Ghost", "Nemorino 6.11", "Phantom"} << 2 << false
            << QStringList{"Minic 3.18", "Nemorino 6.11"};
        QTest::newRow("fewer than half: another event")
            << QStringList{"Minic 3.18", "Ghost", "Phantom"} << 1 << true << QStringList{};
        QTest::newRow("another season sharing two engines")
            << (season_b + QStringList{"Minic 3.18", "Koivisto 7.15_L1"}) << 2 << true << QStringList{};
        QTest::newRow("no engine in common") << season_b << 0 << true << QStringList{};
    }

    void ranking_against_the_games()
    {
        QFETCH(QStringList, ranking);
        QFETCH(int, played);
        QFETCH(bool, other);
        QFETCH(QStringList, shown);
        const GameRead read = read_games(fixture_path("league.pgn"));
        QVERIFY(read.ok);
        QList<RankedEngine> engines;
        // Each engine gets an Elo of its own, so a rating identifies its place in the ranking. In
        // the half-played case Nemorino is third and must keep 2998 even though it is shown
        // second.
        for (int i = 0; i < ranking.size(); ++i)
            engines.append(engine(ranking.at(i).toUtf8().constData(), 3000.0 - i));

        const EventMatch match = match_event(engines, read.table);
        QCOMPARE(match.ranked, ranking.size());
        QCOMPARE(match.played, played);
        QCOMPARE(match.other_event, other);
        QStringList names;
        for (const RankedEngine &e : match.shown)
            names.append(e.name);
        QCOMPARE(names, shown);
        // A ranking from another event yields no cross table, so the checks below, which
        // dereference it, must not be reached.
        if (other) {
            QVERIFY(!match.cross);
            return;
        }
        // The league's engines that are not in the ranking are not added.
        QVERIFY(match.cross);
        QCOMPARE(match.cross->names(), shown);
        // The elos travel with the engines shown.
        for (const RankedEngine &e : match.shown)
            QCOMPARE(e.elo, 3000.0 - ranking.indexOf(e.name));
    }

    // Any block size gives the calculators' own counts, lines cut anywhere.
    void reader_matches_the_calculators_scanner_data()
    {
        QTest::addColumn<qint64>("block");
        // A block of one byte puts a cut between every two bytes, so tags, results and line ends
        // are all split. Seven and 64 cut at varying places within lines, and the last size is 4
        // MiB.
        for (qint64 b : {qint64(1), qint64(7), qint64(64), qint64(4096), qint64(4 << 20)})
            QTest::addRow("%lld", b) << b;
    }
    void reader_matches_the_calculators_scanner()
    {
        QFETCH(qint64, block);
        const QByteArray bytes = read_bytes(fixture_path("league.pgn"));
        ratingcore::GameTable reference;
        // The reference is counted in one go from memory. The view only points into `bytes`, which
        // therefore has to stay alive during the call.
        ratingcore::read_pgn_text(std::string_view(bytes.constData(), std::size_t(bytes.size())), reference);
        // Starting at -1 allows a first report of 0 bytes while still requiring every report to be
        // greater than the one before.
        qint64 last = -1;
        const GameRead read = read_games(fixture_path("league.pgn"), [&](qint64 done, qint64 total) {
            // A failing QVERIFY returns from the lambda only: the failure is recorded, but reading
            // and the rest of the test go on.
            QVERIFY(done > last && done <= total);
            last = done;
        }, nullptr, block);
        QVERIFY(read.ok);
        // The last progress report must reach the full size, or a progress bar would stop short of
        // its end.
        QCOMPARE(last, qint64(bytes.size()));
        QCOMPARE(read.table.names(), reference.names());
        QCOMPARE(read.table.pairs().size(), reference.pairs().size());
        // Pairs are compared by position, so the order in which they were first met must agree
        // too. Equal names and an equal number of pairs are checked first, which makes the indices
        // comparable.
        for (std::size_t i = 0; i < reference.pairs().size(); ++i) {
            QCOMPARE(read.table.pairs()[i].white_wins, reference.pairs()[i].white_wins);
            QCOMPARE(read.table.pairs()[i].draws, reference.pairs()[i].draws);
            QCOMPARE(read.table.pairs()[i].black_wins, reference.pairs()[i].black_wins);
        }
    }

    void reader_reports_a_missing_file_and_stops_on_request()
    {
        const GameRead missing = read_games(QStringLiteral("/nonexistent/league.pgn"));
        QVERIFY(!missing.ok);
        QCOMPARE(missing.error, QStringLiteral("No such file or directory"));
        // The flag is set before reading starts, so the outcome does not depend on timing. A
        // stopped read is not ok either; only `cancelled` tells it from a failure.
        std::atomic<bool> stop{true};
        const GameRead stopped = read_games(fixture_path("league.pgn"), {}, &stop);
        QVERIFY(!stopped.ok);
        QVERIFY(stopped.cancelled);
    }

    void los_from_record_cases_data()
    {
        QTest::addColumn<int>("wins");
        QTest::addColumn<int>("losses");
        QTest::addColumn<QString>("percent");
        // The figures fit the normal distribution at (wins - losses) / sqrt(wins + losses). 5-0
        // gives 2.24 and 98.7 %, 60-40 gives 20 / 10 = 2 and 97.7 %. With no decisive game that
        // quotient is 0 / 0, so the even 50 % has to be a case of its own.
        QTest::newRow("5-0") << 5 << 0 << "98.7";
        QTest::newRow("0-5") << 0 << 5 << "1.3";
        QTest::newRow("equal 3-3") << 3 << 3 << "50.0";
        QTest::newRow("no decisive game") << 0 << 0 << "50.0";
        QTest::newRow("1-0") << 1 << 0 << "84.1";
        QTest::newRow("60-40") << 60 << 40 << "97.7";
    }
    void los_from_record_cases()
    {
        QFETCH(int, wins);
        QFETCH(int, losses);
        QFETCH(QString, percent);
        const double p = los_from_record(wins, losses);
        QCOMPARE(los_text(p), percent);
        // P(a > b) + P(b > a) = 1.
        QVERIFY(std::abs(p + los_from_record(losses, wins) - 1.0) < 1e-12);
    }

    void los_from_ratings_cases_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("sd_a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("sd_b");
        QTest::addColumn<QString>("percent");
        QTest::newRow("equal ratings") << 2400.0 << 20.0 << 2400.0 << 30.0 << "50.0";
        // The difference is divided by the combined deviation: 50 / sqrt(30² + 40²) = 1, hence
        // 84.1 %. Below, -100 / 50 = -2 gives 2.3 %, and 100 / 60 = 1.67 gives 95.2 %, a deviation
        // of zero on one side being allowed.
        QTest::newRow("one sd") << 2460.0 << 30.0 << 2410.0 << 40.0 << "84.1";
        QTest::newRow("two sd below") << 2300.0 << 0.0 << 2400.0 << 50.0 << "2.3";
        QTest::newRow("anchor above") << 2600.0 << 0.0 << 2500.0 << 60.0 << "95.2";
    }
    void los_from_ratings_cases()
    {
        QFETCH(double, a);
        QFETCH(double, sd_a);
        QFETCH(double, b);
        QFETCH(double, sd_b);
        QFETCH(QString, percent);
        const std::optional<double> p = los_from_ratings(a, sd_a, b, sd_b);
        QVERIFY(p);
        QCOMPARE(los_text(*p), percent);
        const std::optional<double> q = los_from_ratings(b, sd_b, a, sd_a);
        QVERIFY(std::abs(*p + *q - 1.0) < 1e-12);
    }

    void two_exact_ratings_have_no_likelihood()
    {
        // With both deviations zero there is nothing to divide by, so no value comes back, not
        // even 100 % for the higher rating.
        QVERIFY(!los_from_ratings(2500, 0, 2400, 0));
    }

    // Both calculators' errors are 95 % bounds (Ordo's the same both ways);
    // the side facing the other engine counts.
    void matrix_reads_the_kind_of_error()
    {
        // A 95 % margin is this many standard deviations. Multiplying by it here means the matrix
        // must divide by it to get back to 30 and 40, the "one sd" case above.
        const double z = 1.959963984540054;
        // The anchor has no margins, and the list must still be recognised as carrying 95 %
        // intervals.
        const QList<RankedEngine> ordo{engine("A", 2460, 30.0 * z, 30.0 * z), engine("B", 2410, 40.0 * z, 40.0 * z),
                                       engine("Anchor", 2400, {}, {}, true)};
        const LosMatrix m(ordo, nullptr);
        QCOMPARE(error_kind(ordo), ErrorKind::Interval95);
        QCOMPARE(m.source(), LosSource::Ratings);
        QCOMPARE(los_text(*m.at(0, 1)), QStringLiteral("84.1"));
        QCOMPARE(los_text(*m.at(1, 0)), QStringLiteral("15.9"));
        QVERIFY(!m.at(0, 0));

        // A's lower margin 58.8 (30 sd) and B's upper margin 78.4 (40 sd).
        const QList<RankedEngine> bayes{engine("A", 2460, 10.0, 30.0 * 1.959963984540054),
                                        engine("B", 2410, 40.0 * 1.959963984540054, 5.0)};
        const LosMatrix b(bayes, nullptr);
        QCOMPARE(error_kind(bayes), ErrorKind::Interval95);
        QCOMPARE(los_text(*b.at(0, 1)), QStringLiteral("84.1"));
        QVERIFY(std::abs(*b.at(0, 1) + *b.at(1, 0) - 1.0) < 1e-12);
    }

    void matrix_without_own_errors_uses_head_to_head()
    {
        ratingcore::GameTable games;
        std::string pgn;
        for (int i = 0; i < 5; ++i)
            pgn += "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n";
        // The draw must not change the likelihood: five wins and a draw give the same 98.7 as 5-0.
        // Counted among the decisive games it would lower the figure to about 97.9.
        pgn += "[White \"A\"]\n[Black \"B\"]\n[Result \"1/2-1/2\"]\n\n1. e4 1/2-1/2\n\n";
        ratingcore::read_pgn_text(pgn, games);
        const QList<RankedEngine> ranking{engine("A", 2500), engine("B", 2400), engine("C", 2300)};
        // C has no games, so the table holds only A and B while the ranking has three rows. Index
        // 2 of the matrix therefore has no counterpart in the table.
        const CrossTable t = CrossTable::build(games, {"A", "B", "C"});
        const LosMatrix m(ranking, &t);
        QCOMPARE(m.source(), LosSource::HeadToHead);
        QCOMPARE(los_text(*m.at(0, 1)), QStringLiteral("98.7"));
        QCOMPARE(los_text(*m.at(1, 0)), QStringLiteral("1.3"));
        QVERIFY(!m.at(0, 2));  // never met
        QVERIFY(!LosMatrix(ranking, nullptr).at(0, 1));  // games not read
    }

    void exports_quote_like_saved_results()
    {
        ratingcore::GameTable games;
        ratingcore::read_pgn_text("[White \"Big, \\\"Engine\\\"\"]\n[Black \"B\"]\n[Result \"1/2-1/2\"]\n\n1. e4 1/2-1/2\n",
                                  games);
        // The reader keeps the backslashes of the PGN's escaped quotes as part of the name, so the
        // name looked up must contain them too.
        const QString big = QStringLiteral("Big, \\\"Engine\\\"");
        const CrossTable t = CrossTable::build(games, {big, QStringLiteral("B")});
        // The comma and the quotes force the name into quotes, with each inner quote doubled and
        // the backslash left alone. An engine against itself gets two empty fields, so every row
        // keeps the same number of columns.
        QCOMPARE(QString::fromUtf8(cross_table_csv(t, QStringLiteral("Total"))),
                 QStringLiteral(",\"Big, \\\"\"Engine\\\"\" — points\",\"Big, \\\"\"Engine\\\"\" — parties\","
                                "B — points,B — parties,Total — points,Total — parties\r\n"
                                "\"Big, \\\"\"Engine\\\"\"\",,,0.5,1,0.5,1\r\n"
                                "B,0.5,1,,,0.5,1\r\n"));
        const LosMatrix m({engine("x", 1, 10.0, 10.0), engine("y", 1, 10.0, 10.0)}, nullptr);
        QCOMPARE(QString::fromUtf8(los_matrix_csv(m)), QStringLiteral(",x,y\r\nx,,50.0\r\ny,50.0,\r\n"));
    }

    void colours_run_from_loss_to_win()
    {
        const QColor loss = score_colour(0.0), even = score_colour(0.5), win = score_colour(1.0);
        QVERIFY(loss != even && even != win && loss != win);
        QVERIFY(loss.red() > win.red());
        QVERIFY(win.green() > loss.green());
        // Both ends of the scale stand out, a near-certain loss as much as a near-certain win. The
        // limits themselves count: 0.95 and 0.05 are in, 0.9 is not.
        QVERIFY(los_stands_out(0.95) && los_stands_out(0.05) && !los_stands_out(0.5) && !los_stands_out(0.9));
    }

    // The odd names' games: each cell of the cross table's CSV is a plain
    // number or empty, and they add up to the ranking's points and games.
    void cross_csv_keeps_points_and_games_apart()
    {
        const QList<RatingEntry> ranked = parse_rating_list(fixture_text(QStringLiteral("odd-names-rating.txt")));
        QStringList order;
        for (const RatingEntry &e : ranked)
            order.append(e.name);
        ratingcore::GameTable games;
        ratingcore::read_pgn_text(read_bytes(fixture_path("odd-names.pgn")).toStdString(), games);
        const CrossTable t = CrossTable::build(games, order);
        QCOMPARE(t.size(), 6);
        const QStringList lines =
            QString::fromUtf8(cross_table_csv(t, QStringLiteral("Total"))).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 1 + 6 + 1);  // the header, six rows, the empty text after the last row end
        const QStringList header = text::csv_fields(lines.at(0));
        // One name column, then a points and a games column for each of six engines and the total:
        // 15 in all. Engine c has its points at 1 + 2c and its games at 2 + 2c, which puts the
        // total at 13 and 14.
        QCOMPARE(header.size(), 1 + 2 * 7);
        QCOMPARE(header.at(1), QStringLiteral("Say \\\"hi\\\" — points"));
        QCOMPARE(header.at(7), QStringLiteral("'=HYPERLINK(1) — points"));  // the formula guard stays
        QCOMPARE(header.at(13), QStringLiteral("Total — points"));
        QCOMPARE(header.at(14), QStringLiteral("Total — parties"));
        // Points come in halves, so a whole number or one ending in .5 is all that may appear. A
        // combined "1.5/2", a decimal comma or a guard character would fail.
        static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.5)?$"));
        for (int r = 0; r < 6; ++r) {
            const QStringList f = text::csv_fields(lines.at(1 + r));
            QCOMPARE(f.size(), header.size());
            // The fourth name starts with "=", which a spreadsheet would run as a formula. The
            // apostrophe is put before it in the row's name as well as in the header.
            QCOMPARE(f.at(0), r == 3 ? QLatin1Char('\'') + order.at(r) : order.at(r));
            QVERIFY(f.at(1 + 2 * r).isEmpty() && f.at(2 + 2 * r).isEmpty());  // no games against itself
            double points = 0.0;
            int played = 0;
            for (int c = 0; c < 6; ++c) {
                for (const QString &cell : {f.at(1 + 2 * c), f.at(2 + 2 * c)})
                    QVERIFY2(cell.isEmpty() || number.match(cell).hasMatch(), qPrintable(cell));
                // An empty cell converts to 0, so the engine's own column and opponents it never
                // met add nothing to the sums.
                points += f.at(1 + 2 * c).toDouble();
                played += f.at(2 + 2 * c).toInt();
            }
            QCOMPARE(points, ranked.at(r).pts);
            QCOMPARE(played, ranked.at(r).played);
            QCOMPARE(f.at(13).toDouble(), ranked.at(r).pts);
            QCOMPARE(f.at(14).toInt(), ranked.at(r).played);
        }
    }

    void game_counts_of_data_rows()
    {
        const QList<RatingEntry> ranked = parse_rating_list(fixture_text(QStringLiteral("odd-names-rating.txt")));
        QStringList order;
        QList<DataRow> rows;
        for (const RatingEntry &e : ranked) {
            order.append(e.name);
            DataRow d;
            d.name = e.name;
            rows.append(d);
        }
        // Added after the ranked engines, so rows and ranking still share their indices in the
        // loop below.
        DataRow stranger;
        stranger.name = QStringLiteral("Not in the games");
        rows.append(stranger);
        ratingcore::GameTable games;
        ratingcore::read_pgn_text(read_bytes(fixture_path("odd-names.pgn")).toStdString(), games);
        add_game_counts(rows, CrossTable::build(games, order));
        for (int i = 0; i < ranked.size(); ++i) {
            // The counts are optional, and they are checked here before being dereferenced.
            QVERIFY(rows[i].wins && rows[i].draws && rows[i].losses);
            QCOMPARE(int(*rows[i].wins + *rows[i].draws + *rows[i].losses), ranked[i].played);
            QCOMPARE(double(*rows[i].wins) + 0.5 * double(*rows[i].draws), ranked[i].pts);
        }
        // A name the table does not know keeps its counts unset, which stays distinct from an
        // engine with zero wins.
        QVERIFY(!rows.last().wins && !rows.last().draws && !rows.last().losses);
    }

    void cross_table_for_a_page()
    {
        ratingcore::GameTable games;
        ratingcore::read_pgn_text("[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n"
                                  "[White \"B\"]\n[Black \"A\"]\n[Result \"1/2-1/2\"]\n\n1. e4 1/2-1/2\n",
                                  games);
        // C has no games and gets neither row nor column. A won with White and drew with Black,
        // and both games fall into one cell: 1.5/2 for A, 0.5/2 for B.
        const HtmlTable h = cross_table_html(CrossTable::build(games, {"A", "B", "C"}), QStringLiteral("Total"));
        QCOMPARE(h.headers, (QStringList{"", "A", "B", "Total"}));
        QCOMPARE(h.rows, (QList<QStringList>{{"A", "", "1.5/2", "1.5/2"}, {"B", "0.5/2", "", "0.5/2"}}));
        // Backgrounds use the same positions as the rows, names included, so column 2 is B and
        // column 3 the total. The shade follows the score: 1.5 / 2 = 0.75 here, 0.5 / 2 = 0.25
        // below.
        QCOMPARE(h.backgrounds.at(0).at(2), score_colour(0.75));
        QCOMPARE(h.backgrounds.at(1).at(3), score_colour(0.25));
        QVERIFY(!h.backgrounds.at(0).at(1).isValid());  // the diagonal
        QVERIFY(!h.backgrounds.at(0).at(0).isValid());  // the names
    }
};

// Runs without a GUI application, which is enough because QColor is a plain value. A test that
// needs widgets or fonts cannot be added under this main.
QTEST_GUILESS_MAIN(TestTournamentLogic)
#include "test_tournament_logic.moc"
