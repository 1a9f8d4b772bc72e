/*
 * Checks how a ranking is compared with the one before it, and how earlier rankings are kept in a
 * settings file. Compact strings are turned into entries, apply_ranking_moves fills in each
 * entry's move against the older list and returns the names that dropped out, and the cell texts
 * and sort values are then read from those same entries. The store tests save, reload and forget
 * rankings under the path of their output. Expected cell texts are French, so the language has to
 * be set before the first comparison.
 */
#include "rating_entry_testing.h"

#include "i18n/catalogue.h"
#include "results/previous_rankings.h"
#include "results/ranking_moves.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// "name@rank:elo" items, comma-separated.
QList<RatingEntry> ranking(const QString &listed)
{
    QList<RatingEntry> out;
    // Splitting an empty string yields one empty item, which has no part after an '@', so at(1)
    // below would be out of range.
    if (listed.isEmpty())
        return out;
    for (const QString &item : listed.split(QLatin1Char(','))) {
        // The '@' is cut before the ':', so a name may hold a colon: "Beta: x@2:-4.5" gives the
        // name "Beta: x", rank 2 and Elo -4.5. A name with a comma or an '@' cannot be written in
        // this notation.
        const QStringList name_rest = item.split(QLatin1Char('@'));
        const QStringList rank_elo = name_rest.at(1).split(QLatin1Char(':'));
        out << entry(rank_elo.at(0).toInt(), name_rest.at(0), rank_elo.at(1).toDouble(), 5.0, 10, 50);
    }
    return out;
}

// Each entry's two move cells, "name rank-cell elo-cell", in list order.
QStringList cells(const QList<RatingEntry> &entries)
{
    QStringList out;
    for (const RatingEntry &e : entries)
        out << e.name + QLatin1Char(' ') + rank_move_text(e) + QLatin1Char(' ') + elo_change_text(e);
    return out;
}

}  // namespace

class TestRankingMoves : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the test functions, and pairs moves_data with moves by the
    // suffix; neither counts as a test of its own.
    void initTestCase();
    void moves_data();
    void moves();
    void newcomer_sorts_above_every_climb();
    void moves_follow_the_language();
    void store_keeps_each_outputs_last_ranking();
    void store_keeps_only_the_outputs_used_last();
};

void TestRankingMoves::initTestCase()
{
    i18n::set_current_lang(QStringLiteral("fr"));
}

void TestRankingMoves::moves_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("expected");
    // Names found in the previous ranking but not in the current one.
    QTest::addColumn<QStringList>("left");

    QTest::newRow("no previous ranking: nothing known")
        << QString() << QStringLiteral("A@1:10,B@2:0") << QStringList{"A — —", "B — —"} << QStringList{};
    QTest::newRow("same ranking")
        << QStringLiteral("A@1:10,B@2:0") << QStringLiteral("A@1:10,B@2:0") << QStringList{"A = 0.0", "B = 0.0"}
        << QStringList{};
    // A rank change is old rank minus new, so a climb is positive: B goes from 2 to 1 and from 0
    // to 12.5, A from 1 to 2 and from 10 to 4.
    QTest::newRow("two engines swap")
        << QStringLiteral("A@1:10,B@2:0,C@3:-10") << QStringLiteral("B@1:12.5,A@2:4,C@3:-16.5")
        << QStringList{"B ▲ 1 +12.5", "A ▼ 1 -6.0", "C = -6.5"} << QStringList{};
    QTest::newRow("climb of several places")
        << QStringLiteral("A@1:30,B@2:20,C@3:10,D@4:0") << QStringLiteral("D@1:40,A@2:30,B@3:20,C@4:10")
        << QStringList{"D ▲ 3 +40.0", "A ▼ 1 0.0", "B ▼ 1 0.0", "C ▼ 1 0.0"} << QStringList{};
    QTest::newRow("a newcomer and one that left")
        << QStringLiteral("A@1:10,B@2:0,C@3:-10") << QStringLiteral("A@1:10,N@2:5,C@3:-15")
        << QStringList{"A = 0.0", "N nouveau —", "C = -5.0"} << QStringList{"B"};
    QTest::newRow("engines that left, in their former order")
        << QStringLiteral("Z@1:10,A@2:0,M@3:-10") << QStringLiteral("A@1:0") << QStringList{"A ▲ 1 0.0"}
        << QStringList{"Z", "M"};
    // A moves by -0.03 and B by +0.04; both round to zero, and the cell must then carry no sign,
    // not "-0.0" or "+0.0".
    QTest::newRow("a change below the shown tenth is none")
        << QStringLiteral("A@1:10.04,B@2:0") << QStringLiteral("A@1:10.01,B@2:0.04")
        << QStringList{"A = 0.0", "B = 0.0"} << QStringList{};
    QTest::newRow("tied ranks")
        << QStringLiteral("A@1:5,B@1:5,C@3:0") << QStringLiteral("C@1:9,A@2:5,B@2:5")
        << QStringList{"C ▲ 2 +9.0", "A ▼ 1 0.0", "B ▼ 1 0.0"} << QStringList{};
    // Taking the later A (rank 3, Elo 0) would give "A ▲ 1 +9.0" instead.
    QTest::newRow("a name listed twice before: its first place counts")
        << QStringLiteral("A@1:10,A@3:0,B@2:5") << QStringLiteral("B@1:6,A@2:9")
        << QStringList{"B ▲ 1 +1.0", "A ▼ 1 -1.0"} << QStringList{};
}

void TestRankingMoves::moves()
{
    QFETCH(QString, previous);
    QFETCH(QString, current);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, left);
    QList<RatingEntry> entries = ranking(current);
    // This has to run before the next two checks, because it writes the moves into entries that
    // they read.
    QCOMPARE(apply_ranking_moves(entries, ranking(previous)), left);
    QCOMPARE(cells(entries), expected);
    QCOMPARE(has_ranking_moves(entries), !previous.isEmpty());
    // Moves are the whole truth of the last call: a list compared with no
    // previous ranking loses the moves it had.
    apply_ranking_moves(entries, {});
    QVERIFY(!has_ranking_moves(entries));
}

void TestRankingMoves::newcomer_sorts_above_every_climb()
{
    // Against the older list D climbs from 4 to 2 and gains 40, A falls from 1 to 3 with its Elo
    // unchanged, B falls from 2 to 4, and N is not listed there.
    QList<RatingEntry> entries = ranking(QStringLiteral("N@1:50,D@2:40,A@3:30,B@4:20"));
    apply_ranking_moves(entries, ranking(QStringLiteral("A@1:30,B@2:20,C@3:10,D@4:0")));
    QVERIFY(entries[0].newcomer);
    QVERIFY(!entries[0].rank_change && !entries[0].elo_change);
    // Descending by move: the newcomer, then the climbs, then the falls.
    QList<double> by_move;
    for (const RatingEntry &e : entries)
        by_move << rank_move_sort_value(e);
    QVERIFY(by_move[0] > by_move[1]);  // newcomer above D's climb of 2
    QCOMPARE(by_move[1], 2.0);
    QCOMPARE(by_move[2], -2.0);
    QCOMPARE(by_move[3], -2.0);
    // Descending by Elo change: every known change above the unknown.
    QVERIFY(elo_change_sort_value(entries[0]) < elo_change_sort_value(entries[2]));
    QCOMPARE(elo_change_sort_value(entries[1]), 40.0);
    // NaN compares false with every number, so as a sort key it would leave the order of the rows
    // undefined.
    QVERIFY(!std::isnan(elo_change_sort_value(entries[0])));
}

void TestRankingMoves::moves_follow_the_language()
{
    RatingEntry e = entry(1, QStringLiteral("N"), 1.0, 1.0, 2, 50);
    e.newcomer = true;
    const QStringList expected{"nouveau", "new", "nuevo", "nieuw", "neu"};
    const QStringList codes{"fr", "en", "es", "nl", "de"};
    for (int i = 0; i < codes.size(); ++i) {
        i18n::set_current_lang(codes[i]);
        QCOMPARE(rank_move_text(e), expected[i]);
    }
    // The language is global, and the texts expected by moves() are French.
    i18n::set_current_lang(QStringLiteral("fr"));
}

void TestRankingMoves::store_keeps_each_outputs_last_ranking()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    PreviousRankings store(settings);
    const QString out_a = dir.filePath(QStringLiteral("a/rating.txt"));
    const QString out_b = dir.filePath(QStringLiteral("b/rating.txt"));
    QVERIFY(store.load(out_a).isEmpty());

    const QList<RatingEntry> a = ranking(QStringLiteral("Alpha 1.0@1:12.3,Beta: x@2:-4.5,Gamma@3:-7.8"));
    store.save(out_a, a);
    store.save(out_b, ranking(QStringLiteral("Other@1:0")));
    // Read back by a new store over the file, as at the next start.
    QSettings reread(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    const QList<RatingEntry> back = PreviousRankings(reread).load(out_a);
    QCOMPARE(back.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(back[i].name, a[i].name);
        QCOMPARE(back[i].rank, a[i].rank);
        QCOMPARE(back[i].elo, a[i].elo);
    }
    // The same file by another spelling of its path.
    QCOMPARE(store.load(dir.filePath(QStringLiteral("b/../a/./rating.txt"))).size(), 3);

    // Forgetting one output must leave the ranking of the other in place.
    store.forget(out_a);
    QVERIFY(store.load(out_a).isEmpty());
    QCOMPARE(store.load(out_b).size(), 1);
}

void TestRankingMoves::store_keeps_only_the_outputs_used_last()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    PreviousRankings store(settings);
    const auto out = [&dir](int i) { return dir.filePath(QStringLiteral("%1/rating.txt").arg(i)); };
    // Three outputs more than the store holds. Because output 0 is saved again after each
    // newcomer, it stays the most recent; at the end it fills one place and the newest kKept - 1
    // others fill the rest, so outputs 1, 2 and 3 have been dropped.
    for (int i = 0; i < PreviousRankings::kKept + 3; ++i) {
        store.save(out(i), ranking(QStringLiteral("E%1@1:0").arg(i)));
        // The first output stays in use.
        if (i > 0)
            store.save(out(0), ranking(QStringLiteral("E0@1:0")));
    }
    QCOMPARE(store.load(out(0)).size(), 1);
    QVERIFY(store.load(out(1)).isEmpty());
    QVERIFY(store.load(out(3)).isEmpty());
    QCOMPARE(store.load(out(PreviousRankings::kKept + 2)).size(), 1);
    // Opened after the last store call, since a group stays open on a QSettings object and
    // prefixes the keys used through it. childKeys lists direct keys only, so each ranking has to
    // be one key.
    settings.beginGroup(QStringLiteral("previous_rankings"));
    QCOMPARE(settings.childKeys().size(), PreviousRankings::kKept + 1);  // and the order
}

// Needs only a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRankingMoves)
#include "test_ranking_moves.moc"
