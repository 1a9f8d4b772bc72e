/*
 * Tests the parsers for path lists, name lists and synonyms, and the selection of games, by
 * calling them directly on texts held in memory. game() writes PGN text, read_pgn_text() turns it
 * into a GameTable, and select_games() makes a second table from that one and a GameSelection of
 * aliases, excluded names and names to keep. qt_list() and pairings() turn the results into string
 * lists that QCOMPARE can compare and print. No state is shared between the tests.
 */
#include "ordo/game_selection.h"
#include "ordo/list_files.h"
#include "ordo/synonyms_file.h"

#include "ratingcore/pgn_reader.h"

#include <QtTest>

#include <string>
#include <vector>

namespace {

// The result is written twice, as a tag and as the end of the move text, and the blank line at the
// end lets games be joined with +. Names go in unescaped, so they must hold no quote or backslash.
std::string game(const char *white, const char *black, const char *result)
{
    return std::string("[White \"") + white + "\"]\n[Black \"" + black + "\"]\n[Result \"" + result + "\"]\n\n1. e4 "
        + result + "\n\n";
}

QStringList qt_list(const std::vector<std::string> &names)
{
    QStringList list;
    for (const std::string &name : names)
        list << QString::fromStdString(name);
    return list;
}

// Each pairing as "white-black:wins/draws/losses", in the table's order.
QStringList pairings(const ratingcore::GameTable &table)
{
    QStringList list;
    for (const ratingcore::PairResults &p : table.pairs())
        list << QStringLiteral("%1-%2:%3/%4/%5")
                    .arg(QString::fromStdString(table.names()[p.white]), QString::fromStdString(table.names()[p.black]))
                    .arg(p.white_wins)
                    .arg(p.draws)
                    .arg(p.black_wins);
    return list;
}

}  // namespace

class TestOrdoSelection : public QObject {
    Q_OBJECT

private slots:
    void csv_fields_data();
    void csv_fields();
    void path_list_skips_blank_lines_and_carriage_returns();
    void name_lists_data();
    void name_lists();
    void synonyms_data();
    void synonyms();
    void folding_keeps_first_appearance_and_counts();
    void folding_onto_oneself_is_a_skipped_game();
    void exclude_and_include_data();
    void exclude_and_include();
};

void TestOrdoSelection::csv_fields_data()
{
    QTest::addColumn<QByteArray>("line");
    // An empty list can mark refusal because a line that is read gives at least one field: "A,"
    // yields two, the second one empty.
    QTest::addColumn<QStringList>("fields");  // empty when the line is refused
    QTest::newRow("quoted") << QByteArray(R"("Minic 3.18","Minic_3.18")") << QStringList{"Minic 3.18", "Minic_3.18"};
    QTest::newRow("bare and blanks") << QByteArray(" Alpha 1 ,  \"Beta\" ,Gamma ")
                                     << QStringList{"Alpha 1", "Beta", "Gamma"};
    QTest::newRow("comma inside quotes") << QByteArray(R"("A, the engine",B)") << QStringList{"A, the engine", "B"};
    QTest::newRow("doubled quote") << QByteArray(R"("Say ""hi""",x)") << QStringList{"Say \"hi\"", "x"};
    QTest::newRow("backslashes kept") << QByteArray(R"("Quote \Q\ Engine")") << QStringList{"Quote \\Q\\ Engine"};
    QTest::newRow("empty last field") << QByteArray("A,") << QStringList{"A", ""};
    QTest::newRow("quote never closed") << QByteArray(R"("A,"B)") << QStringList();
    QTest::newRow("text after the closing quote") << QByteArray(R"("A" x,"B")") << QStringList();
}

void TestOrdoSelection::csv_fields()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, fields);
    std::vector<std::string> got;
    std::string error;
    const bool ok = ordo::split_csv_line(line.toStdString(), &got, &error);
    QCOMPARE(ok, !fields.isEmpty());
    if (ok)
        QCOMPARE(qt_list(got), fields);
    else
        QVERIFY(!error.empty());
}

void TestOrdoSelection::path_list_skips_blank_lines_and_carriage_returns()
{
    // Blanks are trimmed at the ends of a line but kept inside a path, as in "sub dir/b c.pgn",
    // and the last path counts without a newline.
    const std::vector<std::string> paths = ordo::parse_path_list("a.pgn\r\n\r\n  \nsub dir/b c.pgn \r\n\nlast.pgn");
    QCOMPARE(qt_list(paths), (QStringList{"a.pgn", "sub dir/b c.pgn", "last.pgn"}));
    // The parser returns an empty list here and has no error to report; refusing it is left to the
    // caller.
    QVERIFY(ordo::parse_path_list("\n \r\n").empty());
}

void TestOrdoSelection::name_lists_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("error");  // part of the reason, empty when read
    QTest::newRow("quoted, as the fixture") << QByteArray("\"Minic 3.18\"\n\"Nemorino 6.11\"\n")
                                            << QStringList{"Minic 3.18", "Nemorino 6.11"} << QString();
    // A line that does not start with a quote is one name, commas included. A quoted line follows
    // the CSV rules instead, so the row with "A","B" is refused for its second field.
    QTest::newRow("bare, with a comma and CRLF") << QByteArray("Engine, the second\r\n\r\n  Other  \r\n")
                                                 << QStringList{"Engine, the second", "Other"} << QString();
    QTest::newRow("quoted name trimmed") << QByteArray("\" Padded \"\n") << QStringList{"Padded"} << QString();
    QTest::newRow("quote never closed") << QByteArray("\"Good\"\n\"Bad\n") << QStringList() << "line 2";
    QTest::newRow("two names on a line") << QByteArray("\"A\",\"B\"\n") << QStringList() << "line 1";
    QTest::newRow("empty quoted name") << QByteArray("A\n\"\"\n") << QStringList() << "line 2";
}

void TestOrdoSelection::name_lists()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    QFETCH(QString, error);
    std::vector<std::string> got;
    std::string reason;
    const bool ok = ordo::parse_name_list(text.toStdString(), &got, &reason);
    QCOMPARE(ok, error.isEmpty());
    if (ok)
        QCOMPARE(qt_list(got), names);
    else
        QVERIFY2(QString::fromStdString(reason).contains(error), reason.c_str());
}

void TestOrdoSelection::synonyms_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("pairs");  // "alias>main", sorted
    QTest::addColumn<QString>("error");
    QTest::newRow("the fixture") << QByteArray("\"Minic 3.18\",\"Minic_3.18\"\n")
                                 << QStringList{"Minic_3.18>Minic 3.18"} << QString();
    QTest::newRow("several aliases, CRLF, blank line")
        << QByteArray("\"A\",\"a1\",a2\r\n\r\n\"B\",\"b1\"\r\n") << QStringList{"a1>A", "a2>A", "b1>B"} << QString();
    // The first field is the main name and the others are its aliases. Repeating a1 under the same
    // main name is accepted and leaves one entry.
    QTest::newRow("a main name split over two lines")
        << QByteArray("A,a1\nA,a2,a1\n") << QStringList{"a1>A", "a2>A"} << QString();
    QTest::newRow("alias equal to its main name") << QByteArray("A,A,a1\n") << QStringList{"a1>A"} << QString();
    QTest::newRow("line that does not parse") << QByteArray("A,a1\n\"B,b1\n") << QStringList() << "line 2";
    QTest::newRow("alias claimed by two main names")
        << QByteArray("\"A\",\"X\"\n\"B\",\"X\"\n") << QStringList() << "\"X\" is claimed by both \"A\" and \"B\"";
    // A name may not be both alias and main name, whichever comes first; the next row has the two
    // lines the other way round. That rules out chains such as C to B to A, so one lookup is
    // enough.
    QTest::newRow("alias that is a main name") << QByteArray("A,B\nB,C\n") << QStringList() << "line 2";
    QTest::newRow("main name that is an alias") << QByteArray("B,C\nA,B\n") << QStringList() << "line 2";
    QTest::newRow("empty alias") << QByteArray("A,\"\"\n") << QStringList() << "empty name";
}

void TestOrdoSelection::synonyms()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, pairs);
    QFETCH(QString, error);
    ordo::Aliases aliases;
    std::string reason;
    const bool ok = ordo::parse_synonyms(text.toStdString(), &aliases, &reason);
    QCOMPARE(ok, error.isEmpty());
    if (!ok) {
        QVERIFY2(QString::fromStdString(reason).contains(error), reason.c_str());
        return;
    }
    QStringList got;
    for (const auto &[alias, main] : aliases)
        got << QString::fromStdString(alias + ">" + main);
    // Makes the comparison independent of the order in which the container yields its entries.
    got.sort();
    QCOMPARE(got, pairs);
}

void TestOrdoSelection::folding_keeps_first_appearance_and_counts()
{
    ratingcore::GameTable read;
    // Five games with a result and one "*". With a_1 read as A, C beats A twice, B and C draw, and
    // A against B is one loss and one draw, which gives 2 white wins, 1 black win and 2 draws. The
    // "*" game is the one skipped.
    ratingcore::read_pgn_text(game("C", "a_1", "1-0") + game("B", "C", "1/2-1/2") + game("A", "B", "0-1")
                                  + game("C", "A", "1-0") + game("a_1", "B", "1/2-1/2") + game("B", "?", "*"),
                              read);
    ordo::GameSelection selection;
    selection.aliases = {{"a_1", "A"}};
    const ratingcore::GameTable folded = ordo::select_games(read, selection);
    // A takes the place of a_1, its first spelling seen; "?" had no game.
    QCOMPARE(qt_list(folded.names()), (QStringList{"C", "A", "B", "?"}));
    QCOMPARE(pairings(folded), (QStringList{"C-A:2/0/0", "B-C:0/1/0", "A-B:0/1/1"}));
    // Folding only merges engines, so here the count stays 5, and the game skipped while reading
    // is carried over into the new table.
    QCOMPARE(folded.games(), read.games());
    QCOMPARE(folded.skipped(), std::uint64_t(1));
    QCOMPARE(folded.white_wins(), std::uint64_t(2));
    QCOMPARE(folded.black_wins(), std::uint64_t(1));
    QCOMPARE(folded.draws(), std::uint64_t(2));
    QCOMPARE(folded.find("a_1"), -1);
}

void TestOrdoSelection::folding_onto_oneself_is_a_skipped_game()
{
    ratingcore::GameTable read;
    ratingcore::read_pgn_text(game("A", "A2", "1-0") + game("A2", "A", "0-1") + game("A", "B", "1-0"), read);
    ordo::GameSelection selection;
    selection.aliases = {{"A2", "A"}};
    const ratingcore::GameTable folded = ordo::select_games(read, selection);
    // Both games between A and A2 become A against itself and move from games to skipped, so the
    // three games read are still accounted for as 1 + 2.
    QCOMPARE(folded.games(), std::uint64_t(1));
    QCOMPARE(folded.skipped(), std::uint64_t(2));
    QCOMPARE(pairings(folded), QStringList{"A-B:1/0/0"});
}

void TestOrdoSelection::exclude_and_include_data()
{
    QTest::addColumn<QStringList>("excluded");
    // An include list with no names differs from none at all: the first keeps nothing, the second
    // everything. Hence the mark "-", which makes the test leave out keep_only().
    QTest::addColumn<QStringList>("included");  // "-" when no include list is given
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("exclude drops every game of the engine")
        << QStringList{"B"} << QStringList{"-"} << QStringList{"A", "C", "D"} << QStringList{"A-C:0/1/0", "C-D:1/0/0"};
    QTest::newRow("exclude by an alias") << QStringList{"d_alias"} << QStringList{"-"} << QStringList{"A", "B", "C"}
                                         << QStringList{"A-B:1/0/0", "B-C:0/0/1", "A-C:0/1/0"};
    // Both players must be listed: A-B and B-C go because B is not, although A and C are.
    QTest::newRow("include keeps games between listed engines")
        << QStringList() << QStringList{"A", "C"} << QStringList{"A", "C"} << QStringList{"A-C:0/1/0"};
    // Excluding wins over including, so A goes although it is on both lists. The names come out as
    // B, D while the one game left is D-B, because they keep the order of the table read, where B
    // appears before d_alias.
    QTest::newRow("include by an alias, and both lists")
        << QStringList{"A"} << QStringList{"A", "B", "d_alias"} << QStringList{"B", "D"} << QStringList{"D-B:1/0/0"};
    QTest::newRow("an empty include list keeps nothing")
        << QStringList() << QStringList() << QStringList() << QStringList();
}

void TestOrdoSelection::exclude_and_include()
{
    QFETCH(QStringList, excluded);
    QFETCH(QStringList, included);
    QFETCH(QStringList, names);
    QFETCH(QStringList, pairs);
    ratingcore::GameTable read;
    ratingcore::read_pgn_text(game("A", "B", "1-0") + game("B", "C", "0-1") + game("A", "C", "1/2-1/2")
                                  + game("C", "d_alias", "1-0") + game("d_alias", "B", "1-0"),
                              read);
    ordo::GameSelection selection;
    // The games and two of the rows say d_alias, while the expected names and pairs say D, so the
    // alias has to take effect in the lists as well as in the table.
    selection.aliases = {{"d_alias", "D"}};
    std::vector<std::string> names_out, names_in;
    for (const QString &n : excluded)
        names_out.push_back(n.toStdString());
    selection.exclude(names_out);
    if (included != QStringList{"-"}) {
        for (const QString &n : included)
            names_in.push_back(n.toStdString());
        selection.keep_only(names_in);
    }
    const ratingcore::GameTable selected = ordo::select_games(read, selection);
    QCOMPARE(qt_list(selected.names()), names);
    QCOMPARE(pairings(selected), pairs);
}

QTEST_GUILESS_MAIN(TestOrdoSelection)
#include "test_ordo_selection.moc"
