/*
 * Runs a PgnFollower on real files in a temporary folder and checks its settled and lost signals.
 * init writes a fresh two-game live.pgn before each test. The tests then set short timings, attach
 * their spies and only after that call start, so no signal can slip by unseen. The bool in settled
 * tells whether the content was replaced (true) or only grew (false).
 */
#include "app/pgn_follower.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both are milliseconds. Waits in the tests are multiples of them: two polls (40) stay well under
// the quiet time (150), so a pause that long can be noticed without settling.
constexpr int kPoll = 20;
constexpr int kQuiet = 150;

// The text length depends only on the digits of n, so games 1 to 9 have equal size. The same-size
// row of new_tournament_data relies on that.
QByteArray game(int n)
{
    return QStringLiteral("[Event \"Live\"]\n[Round \"%1\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n")
        .arg(n)
        .toUtf8();
}

// A failed check in here returns from this helper only; the test is marked failed but its caller
// carries on. The file closes on return, so the bytes are flushed by then.
void write(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    QVERIFY(f.open(mode));
    QCOMPARE(f.write(bytes), bytes.size());
}

void append(const QString &path, const QByteArray &bytes)
{
    write(path, bytes, QIODevice::Append);
}

}  // namespace

class TestPgnFollower : public QObject {
    Q_OBJECT

private slots:
    void init();
    void appended_games_settle_once_quiet();
    void nothing_written_nothing_settles();
    void new_tournament_data();
    void new_tournament();
    void disappeared_file_stops_following();
    void every_file_of_the_list_is_followed();
    void stopped_follower_says_nothing();

private:
    QTemporaryDir dir_;
    QString pgn_;
};

void TestPgnFollower::init()
{
    QVERIFY(dir_.isValid());
    pgn_ = dir_.filePath(QStringLiteral("live.pgn"));
    write(pgn_, game(1) + game(2));
}

void TestPgnFollower::appended_games_settle_once_quiet()
{
    PgnFollower follower;
    follower.set_timing(kPoll, kQuiet);
    QSignalSpy settled(&follower, &PgnFollower::settled);
    follower.start({pgn_});
    QVERIFY(follower.active());

    // A game written in pieces, as a tournament manager may, then a pause.
    QElapsedTimer since_last;
    for (int i = 3; i < 6; ++i) {
        const QByteArray g = game(i);
        // Byte 20 falls inside the Round tag, after "[Roun", so the first piece is not a whole
        // game.
        append(pgn_, g.left(20));
        QTest::qWait(kPoll * 2);
        append(pgn_, g.mid(20));
        since_last.start();
        QTest::qWait(kPoll * 2);
    }
    QVERIFY(settled.wait(2000));
    // Not before the quiet time after the last write; one signal for all.
    QVERIFY2(since_last.elapsed() >= kQuiet - 15, qPrintable(QString::number(since_last.elapsed())));
    QCOMPARE(settled.count(), 1);
    QCOMPARE(settled.at(0).at(0).toBool(), false);
    QVERIFY(!settled.wait(kQuiet * 2));

    // The next game settles again.
    append(pgn_, game(6));
    QVERIFY(settled.wait(2000));
    QCOMPARE(settled.count(), 2);
    QCOMPARE(settled.at(1).at(0).toBool(), false);
}

void TestPgnFollower::nothing_written_nothing_settles()
{
    PgnFollower follower;
    follower.set_timing(kPoll, kQuiet);
    QSignalSpy settled(&follower, &PgnFollower::settled);
    follower.start({pgn_});
    QVERIFY(!settled.wait(kQuiet * 3));
    QVERIFY(follower.active());
}

void TestPgnFollower::new_tournament_data()
{
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("afresh");
    QTest::newRow("shrunk to its first game") << game(1) << true;
    QTest::newRow("replaced by another of the same size") << game(7) + game(8) << true;
    // Longer than the old file, but its first game differs, so growth in size alone must not count
    // as an addition.
    QTest::newRow("replaced by a longer one") << game(9) + game(2) + game(3) << true;
    // Starts with the very bytes of the old file, so a renamed replacement still counts as an
    // addition.
    QTest::newRow("rewritten with a game more") << game(1) + game(2) + game(3) << false;
}

void TestPgnFollower::new_tournament()
{
    QFETCH(QByteArray, replacement);
    QFETCH(bool, afresh);
    PgnFollower follower;
    follower.set_timing(kPoll, kQuiet);
    QSignalSpy settled(&follower, &PgnFollower::settled);
    follower.start({pgn_});
    // Replaced by renaming a new file over it, as editors and managers do.
    const QString fresh = dir_.filePath(QStringLiteral("fresh.pgn"));
    write(fresh, replacement);
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QVERIFY(QFile::remove(pgn_));
    QVERIFY(QFile::rename(fresh, pgn_));
    QVERIFY(settled.wait(2000));
    QCOMPARE(settled.at(0).at(0).toBool(), afresh);
    // What is new after that is the new tournament's games and more.
    append(pgn_, game(10));
    QVERIFY(settled.wait(2000));
    QCOMPARE(settled.at(1).at(0).toBool(), false);
}

void TestPgnFollower::disappeared_file_stops_following()
{
    PgnFollower follower;
    follower.set_timing(kPoll, kQuiet);
    QSignalSpy settled(&follower, &PgnFollower::settled);
    QSignalSpy lost(&follower, &PgnFollower::lost);
    follower.start({pgn_});
    append(pgn_, game(3));
    QVERIFY(QFile::remove(pgn_));
    QVERIFY(lost.wait(2000));
    QCOMPARE(lost.at(0).at(0).toString(), pgn_);
    QVERIFY(!follower.active());
    // Nothing more, even once it is back.
    write(pgn_, game(1));
    QVERIFY(!settled.wait(kQuiet * 2));
    QCOMPARE(lost.count(), 1);
}

void TestPgnFollower::every_file_of_the_list_is_followed()
{
    const QString second = dir_.filePath(QStringLiteral("second.pgn"));
    write(second, game(1));
    PgnFollower follower;
    follower.set_timing(kPoll, kQuiet);
    QSignalSpy settled(&follower, &PgnFollower::settled);
    follower.start({pgn_, second});
    QCOMPARE(follower.paths(), (QStringList{pgn_, second}));
    // Only the second file changes, so the signal can come from nowhere else.
    append(second, game(2));
    QVERIFY(settled.wait(2000));
    QCOMPARE(settled.at(0).at(0).toBool(), false);
}

void TestPgnFollower::stopped_follower_says_nothing()
{
    PgnFollower follower;
    follower.set_timing(kPoll, kQuiet);
    QSignalSpy settled(&follower, &PgnFollower::settled);
    follower.start({pgn_});
    append(pgn_, game(3));
    QTest::qWait(kPoll * 3);  // seen, not yet quiet
    // About 60 of the 150 ms have passed, so the addition is still pending and stop has to drop
    // it.
    follower.stop();
    QVERIFY(!follower.active());
    QVERIFY(!settled.wait(kQuiet * 3));
}

QTEST_GUILESS_MAIN(TestPgnFollower)
#include "test_pgn_follower.moc"
