// A tournament manager appends each game to its PGN as it is played: a file
// read while a game is being written ends inside that game. Cut at every
// byte of its last game, the file must rate as the file without that game.
#include "tool_runner.h"

#include "calc/complete_games.h"
#include "ratingcore/game_table.h"
#include "ratingcore/pgn_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kOrdo = QStringLiteral(QUORVEL_TOOL_ORDO);
const QString kBayesElo = QStringLiteral(QUORVEL_TOOL_BAYESELO);

QByteArray game(const char *white, const char *black, const char *result, const char *moves = "1. e4 e5 2. Nf3")
{
    return QByteArray("[Event \"Live\"]\n[White \"") + white + "\"]\n[Black \"" + black + "\"]\n[Result \""
        + result + "\"]\n\n" + moves + " {+0.31/12 1.2s} " + result + "\n\n";
}

// Games enough to connect the three engines, with no engine winning all.
QByteArray earlier_games()
{
    return game("Alpha", "Beta", "1-0") + game("Beta", "Gamma", "1/2-1/2") + game("Gamma", "Alpha", "1-0")
        + game("Beta", "Alpha", "1/2-1/2") + game("Alpha", "Gamma", "0-1") + game("Gamma", "Beta", "0-1");
}

// What the scanner made of a text, in a form QCOMPARE shows.
QString table_of(const QByteArray &text)
{
    ratingcore::GameTable table;
    ratingcore::read_pgn_text(std::string_view(text.constData(), std::size_t(text.size())), table);
    QString out = QStringLiteral("games %1 skipped %2 |").arg(table.games()).arg(table.skipped());
    for (const ratingcore::PairResults &pair : table.pairs()) {
        out += QStringLiteral(" %1-%2:%3/%4/%5")
                   .arg(QString::fromStdString(table.names().at(std::size_t(pair.white))),
                        QString::fromStdString(table.names().at(std::size_t(pair.black))))
                   .arg(pair.white_wins)
                   .arg(pair.draws)
                   .arg(pair.black_wins);
    }
    return out;
}

// What the scanner made of a text fed in blocks of `lines` lines, as the file
// reader cuts its blocks at line ends.
QString table_in_blocks(const QByteArray &text, int lines)
{
    ratingcore::GameTable table;
    ratingcore::PgnScanner scanner(table);
    qsizetype start = 0;
    int seen = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == '\n' && ++seen % lines == 0) {
            scanner.feed(text.constData() + start, std::size_t(at + 1 - start));
            start = at + 1;
        }
    }
    if (start < text.size())
        scanner.feed(text.constData() + start, std::size_t(text.size() - start));
    scanner.finish();
    QString out = QStringLiteral("games %1 skipped %2 |").arg(table.games()).arg(table.skipped());
    for (const ratingcore::PairResults &pair : table.pairs())
        out += QStringLiteral(" %1-%2:%3/%4/%5").arg(pair.white).arg(pair.black).arg(pair.white_wins).arg(pair.draws).arg(pair.black_wins);
    return out;
}

// The byte counts at which the last game is cut: from its first byte to the
// last one of its termination, which completes it.
QList<qsizetype> cuts_of_last_game(const QByteArray &before, const QByteArray &last)
{
    // The game's text ends with its termination and then blank lines.
    const qsizetype complete = before.size() + last.trimmed().size();
    QList<qsizetype> cuts;
    for (qsizetype at = before.size(); at < complete; ++at)
        cuts << at;
    return cuts;
}

}  // namespace

class TestUnfinishedGame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void scanner_leaves_the_game_being_written_data();
    void scanner_leaves_the_game_being_written();
    void ordo_rates_the_finished_games_only_data();
    void ordo_rates_the_finished_games_only();
    void bayeselo_rates_the_finished_games_only();
    void complete_games_of_a_cut_file_data();
    void complete_games_of_a_cut_file();
    void blocks_read_as_the_whole_text_data();
    void blocks_read_as_the_whole_text();

private:
    QByteArray ordo_list(const QByteArray &pgn);
    QByteArray bayeselo_table(const QByteArray &pgn);
    QTemporaryDir dir_;
};

void TestUnfinishedGame::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(QFileInfo(kOrdo).isExecutable());
    QVERIFY(QFileInfo(kBayesElo).isExecutable());
}

void TestUnfinishedGame::scanner_leaves_the_game_being_written_data()
{
    QTest::addColumn<QByteArray>("last");
    QTest::newRow("win") << game("Alpha", "Beta", "1-0");
    QTest::newRow("draw, whose termination reads as a loss when cut") << game("Beta", "Gamma", "1/2-1/2");
    QTest::newRow("loss") << game("Gamma", "Alpha", "0-1");
    QTest::newRow("unfinished, skipped once written") << game("Alpha", "Gamma", "*");
    QTest::newRow("a newcomer") << game("Delta", "Alpha", "1-0");
    QTest::newRow("carriage returns") << game("Alpha", "Beta", "0-1").replace("\n", "\r\n");
}

void TestUnfinishedGame::scanner_leaves_the_game_being_written()
{
    QFETCH(QByteArray, last);
    const QByteArray before = earlier_games();
    const QString without = table_of(before);
    const QList<qsizetype> cuts = cuts_of_last_game(before, last);
    QVERIFY(cuts.size() > 60);
    for (const qsizetype at : cuts) {
        const QByteArray cut = (before + last).left(at);
        if (table_of(cut) != without)
            QFAIL(qPrintable(QStringLiteral("cut after %1 bytes of the last game: %2 instead of %3")
                                 .arg(at - before.size())
                                 .arg(table_of(cut), without)));
    }
    // Once its termination is written, the game counts, with or without the
    // blank line after it.
    const QByteArray whole = before + last;
    const QString with = table_of(whole);
    QVERIFY(with != without);
    QCOMPARE(table_of(whole.left(cuts.last() + 1)), with);
}

QByteArray TestUnfinishedGame::ordo_list(const QByteArray &pgn)
{
    const QString path = dir_.filePath(QStringLiteral("live.pgn"));
    write_text(path, pgn);
    const QString out = dir_.filePath(QStringLiteral("live.txt"));
    QFile::remove(out);
    const ToolRun run = run_tool(kOrdo, {"-p", path, "-o", out, "-q"});
    if (!run.finished || run.code != 0)
        return "exit " + QByteArray::number(run.code) + ": " + run.out;
    return read_text(out).toUtf8();
}

void TestUnfinishedGame::ordo_rates_the_finished_games_only_data()
{
    scanner_leaves_the_game_being_written_data();
}

void TestUnfinishedGame::ordo_rates_the_finished_games_only()
{
    QFETCH(QByteArray, last);
    const QByteArray before = earlier_games();
    const QByteArray without = ordo_list(before);
    QVERIFY2(without.contains("Alpha"), without.constData());
    for (const qsizetype at : cuts_of_last_game(before, last)) {
        const QByteArray list = ordo_list((before + last).left(at));
        if (list != without)
            QFAIL(qPrintable(QStringLiteral("cut after %1 bytes:\n%2").arg(at - before.size()).arg(QString::fromUtf8(list))));
    }
    QVERIFY(ordo_list(before + last) != without || QByteArray(QTest::currentDataTag()).startsWith("unfinished"));
}

QByteArray TestUnfinishedGame::bayeselo_table(const QByteArray &pgn)
{
    const QString path = dir_.filePath(QStringLiteral("live.pgn"));
    write_text(path, pgn);
    const ToolRun run =
        run_tool(kBayesElo, {}, "readpgn " + path.toUtf8() + "\nelo\nmm\nexactdist\nratings\nx\nx\n", dir_.path());
    if (!run.finished || run.code != 0)
        return "exit " + QByteArray::number(run.code);
    // Without mm's timings, which a loaded machine changes, and the prompts'
    // echo of the path.
    QString out = QString::fromUtf8(run.out);
    out.replace(path, QString());
    out.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d,\\d\\d")), QStringLiteral("hh:mm:ss,cc"));
    return out.toUtf8();
}

void TestUnfinishedGame::bayeselo_rates_the_finished_games_only()
{
    const QByteArray before = earlier_games();
    const QByteArray last = game("Gamma", "Beta", "1/2-1/2");
    const QByteArray without = bayeselo_table(before);
    QVERIFY2(without.contains("Gamma"), without.constData());
    for (const qsizetype at : cuts_of_last_game(before, last)) {
        const QByteArray table = bayeselo_table((before + last).left(at));
        if (table != without)
            QFAIL(qPrintable(QStringLiteral("cut after %1 bytes:\n%2").arg(at - before.size()).arg(QString::fromUtf8(table))));
    }
    QVERIFY(bayeselo_table(before + last) != without);
}

void TestUnfinishedGame::complete_games_of_a_cut_file_data()
{
    scanner_leaves_the_game_being_written_data();
}

// What a calculator other than the bundled ones is given of a file cut
// anywhere in its last game: exactly the games before it.
void TestUnfinishedGame::complete_games_of_a_cut_file()
{
    QFETCH(QByteArray, last);
    const QByteArray before = earlier_games();
    const QString path = dir_.filePath(QStringLiteral("cut.pgn"));
    for (const qsizetype at : cuts_of_last_game(before, last)) {
        const QByteArray cut = (before + last).left(at);
        write_text(path, cut);
        const std::optional<qint64> size = complete_games_size(path);
        QVERIFY(size);
        if (cut.left(*size).trimmed() != before.trimmed())
            QFAIL(qPrintable(QStringLiteral("cut after %1 bytes: %2 bytes kept of %3")
                                 .arg(at - before.size())
                                 .arg(*size)
                                 .arg(before.size())));
    }
    const QByteArray whole = before + last;
    write_text(path, whole);
    QCOMPARE(complete_games_size(path), std::optional<qint64>(whole.size()));
    write_text(path, whole.trimmed());
    QCOMPARE(complete_games_size(path), std::optional<qint64>(whole.trimmed().size()));
    // Only a game being written: nothing complete.
    write_text(path, last.left(last.indexOf("1. ")));
    QCOMPARE(complete_games_size(path), std::optional<qint64>(0));
    QVERIFY(!complete_games_size(dir_.filePath(QStringLiteral("missing.pgn"))));

    // The copy holds those bytes, beside the output.
    write_text(path, whole + last.left(40));
    QString copy;
    QString error;
    const QString out = dir_.filePath(QStringLiteral("rating.txt"));
    QVERIFY(write_complete_games_copy(path, *complete_games_size(path), out, &copy, &error));
    QVERIFY(copy.startsWith(out + QStringLiteral("_live_tmp_")));
    QCOMPARE(read_text(copy).toUtf8().trimmed(), whole.trimmed());
    QFile::remove(copy);
}

void TestUnfinishedGame::blocks_read_as_the_whole_text_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    // A termination is only recognised at the file's end, so the blanks
    // around a block's cut must read as the blanks inside a block.
    QTest::newRow("Result tag with a blank, the movetext with a line end there")
        << QByteArray("[White \"A\"]\n[Black \"B\"]\n[Result \"draw agreed\"]\n\n1. e4 {x} draw\nagreed")
        << QStringLiteral("games 0 skipped 1 |");
    QTest::newRow("Result tag with a tab, the movetext with blank lines there")
        << QByteArray("[White \"A\"]\n[Black \"B\"]\n[Result \"x\ty\"]\n\n1. e4 }x \n \n\ny")
        << QStringLiteral("games 0 skipped 1 |");
    QTest::newRow("blank lines, then the termination alone")
        << QByteArray("[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 e5 \n\n  \n\t\n1-0\n \n")
        << QStringLiteral("games 1 skipped 0 | 0-1:1/0/0");
    QTest::newRow("found by fuzzing: control bytes beside the blanks")
        << QByteArray("\xEF\xBB\xBF[Result \"\0 \0\"]\n}\0\n\0", 22) << QStringLiteral("games 0 skipped 1 |");
}

void TestUnfinishedGame::blocks_read_as_the_whole_text()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QCOMPARE(table_in_blocks(text, int(text.count('\n')) + 1), expected);
    for (const QByteArray &variant : {text, earlier_games() + text}) {
        const QString whole = table_in_blocks(variant, int(variant.count('\n')) + 1);
        for (int lines = 1; lines <= 4; ++lines)
            QCOMPARE(table_in_blocks(variant, lines), whole);
    }
}

QTEST_GUILESS_MAIN(TestUnfinishedGame)
#include "test_unfinished_game.moc"
