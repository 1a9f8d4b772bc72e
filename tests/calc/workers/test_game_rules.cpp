// The rules on the games besides one PGN: aliases, engines left out or kept
// alone, the files Ordo reads them from, the games BayesElo is given.
#include "support/files.h"

#include "app/pgn_files.h"
#include "calc/bayeselo_command.h"
#include "calc/game_rules.h"
#include "calc/ordo_command.h"
#include "i18n/catalogue.h"
#include "results/rating_list.h"
#include "tournament/game_reader.h"
#include "tournament/merged_games.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// Path of one file in the fixtures' ordo-lists folder. QUORVEL_FIXTURES has to be a string literal
// macro, as the compiler joins it to the text after it.
QString lists(const char *name)
{
    return QStringLiteral(QUORVEL_FIXTURES "/ordo-lists/") + QLatin1String(name);
}

// The alias map most tests here share, parsed by the same read_aliases that the first tests check
// on its own.
AliasMap fixture_aliases()
{
    // A file that does not open gives an empty map and no message: the fault then shows as engine
    // names that do not match.
    QFile f(lists("synonyms.csv"));
    return f.open(QIODevice::ReadOnly) ? read_aliases(QString::fromUtf8(f.readAll())) : AliasMap();
}

// Games played by each engine of a table.
std::map<QString, quint64> played(const ratingcore::GameTable &table)
{
    // Keyed by name, so that two tables compare equal whatever order their engines were met in.
    std::map<QString, quint64> games;
    // The counts and names() run in parallel: index i is the same engine in both.
    const std::vector<std::uint64_t> counts = table.games_per_player();
    for (std::size_t i = 0; i < counts.size(); ++i)
        games[QString::fromStdString(table.names().at(i))] = counts.at(i);
    return games;
}

// Games played by each engine of one of the fixture's rating lists.
std::map<QString, quint64> played_in_list(const char *name)
{
    // An unopened list gives an empty map, which would equal the map of an empty table.
    // kept_games_match_ordo therefore checks that its expected map holds something.
    QFile f(lists(name));
    std::map<QString, quint64> games;
    if (!f.open(QIODevice::ReadOnly))
        return games;
    // The list's own count of games played is what is compared, not its ratings, so the tests do
    // not depend on rating arithmetic.
    for (const RatingEntry &e : parse_rating_list(QString::fromUtf8(f.readAll())))
        games[e.name] = quint64(e.played);
    return games;
}

// The games kept of both parts under `rules`, read back as BayesElo reads them.
ratingcore::GameTable kept_games(const GameRules &rules, const QTemporaryDir &dir)
{
    // The file lies in the caller's temporary folder, so that folder must outlive this call; the
    // returned table is read before the folder goes.
    QFile out(dir.filePath(QStringLiteral("kept.pgn")));
    out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QString error;
    const bool ok = write_kept_games({lists("league-part1.pgn"), lists("league-part2.pgn")}, rules, out, &error);
    // Closed before the name is handed to read_games, which opens the file again by itself.
    out.close();
    // A failed write is logged and the reading goes on: the caller's comparisons are what fail the
    // test, and the warning tells why.
    if (!ok)
        qWarning() << error;
    return read_games(out.fileName()).table;
}

}  // namespace

// Qt Test runs the private slots in turn. A slot ending in _data fills the rows for the slot of
// the same name without that ending, which then runs once per row and fetches its columns by name
// and type, so both must be kept in step.
class TestGameRules : public QObject
{
    Q_OBJECT

private slots:
    void aliases_are_read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pairs");  // alias, main, alias, main, ...
        // The first name of a line is the main one and those after it are its aliases, so the map
        // goes from right to left: Minic_3.18 leads to Minic 3.18.
        QTest::newRow("quoted") << QStringLiteral("\"Minic 3.18\",\"Minic_3.18\"\n")
                                << QStringList{"Minic_3.18", "Minic 3.18"};
        // Blanks around a bare name go, those inside it stay, and the CR of the line end does not
        // stick to the last name. One line with three names gives two pairs, both leading to Alpha
        // 1.
        QTest::newRow("bare, blanks around") << QStringLiteral("  Alpha 1 , Alpha one ,\"Alpha-1\"\r\n")
                                             << QStringList{"Alpha one", "Alpha 1", "Alpha-1", "Alpha 1"};
        // A line with one name has nothing to map, and the last line counts though no line end
        // follows it.
        QTest::newRow("lone names and blank lines")
            << QStringLiteral("\n\"Solo\"\n\n\"B\",\"b\"") << QStringList{"b", "B"};
        // x is first met as an alias of A. The second line cannot take it over, but its other name
        // y still goes to B.
        QTest::newRow("an alias of two engines keeps the first")
            << QStringLiteral("\"A\",\"x\"\n\"B\",\"x\",\"y\"\n") << QStringList{"x", "A", "y", "B"};
        QTest::newRow("a main name repeated is no alias") << QStringLiteral("\"A\",\"A\"\n") << QStringList{};
        // Inside a quoted name two quotes stand for one, so the field is read as Q "Q" E with its
        // inner quotes kept.
        QTest::newRow("doubled quotes") << QStringLiteral("\"Q \"\"Q\"\" E\",\"QQE\"\n")
                                        << QStringList{"QQE", "Q \"Q\" E"};
    }
    void aliases_are_read()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pairs);
        AliasMap expected;
        // Takes the flat list two by two. An empty list leaves the map empty, which is what the
        // repeated main name expects.
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            expected.insert(pairs.at(i), pairs.at(i + 1));
        QCOMPARE(read_aliases(text), expected);
    }

    // An alias gives its main name, while a main name and a name the file does not list come back
    // as they are. Callers can thus pass any engine name through without testing it first.
    void fixture_aliases_give_main_names()
    {
        const AliasMap aliases = fixture_aliases();
        QCOMPARE(main_name(aliases, QStringLiteral("Minic_3.18")), QStringLiteral("Minic 3.18"));
        QCOMPARE(main_name(aliases, QStringLiteral("Minic 3.18")), QStringLiteral("Minic 3.18"));
        QCOMPARE(main_name(aliases, QStringLiteral("Nemorino 6.11")), QStringLiteral("Nemorino 6.11"));
    }

    // Each row is the text of an alias file before and after a is added as an alias of M.
    void an_alias_is_added_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("no file yet") << QString() << QStringLiteral("\"M\",\"a\"\n");
        // The alias goes at the end of M's own line, after b, and the line of X stays byte for
        // byte.
        QTest::newRow("the main's line grows")
            << QStringLiteral("\"X\",\"x\"\n\"M\",\"b\"\n") << QStringLiteral("\"X\",\"x\"\n\"M\",\"b\",\"a\"\n");
        // The missing line end has to be written first, or M would land on X's line and be read as
        // one of its aliases.
        QTest::newRow("a new line after an unended one") << QStringLiteral("\"X\",\"x\"")
                                                         << QStringLiteral("\"X\",\"x\"\n\"M\",\"a\"\n");
        // The alias is put in before the CR, so the line keeps its Windows ending.
        QTest::newRow("CRLF kept") << QStringLiteral("\"M\",\"b\"\r\n") << QStringLiteral("\"M\",\"b\",\"a\"\r\n");
    }
    void an_alias_is_added()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString written = with_alias(before, QStringLiteral("M"), QStringLiteral("a"));
        QCOMPARE(written, after);
        // Reading the text back ties the writer to the reader: what with_alias writes must mean
        // the same to read_aliases.
        QCOMPARE(main_name(read_aliases(written), QStringLiteral("a")), QStringLiteral("M"));
    }

    // The names are A and B in all rows. When they are left out, one of them on either side is
    // enough to drop the game; when they are kept alone, both sides must be among them, so A
    // against C goes in both modes.
    void games_kept_data()
    {
        QTest::addColumn<bool>("only");
        QTest::addColumn<QString>("white");
        QTest::addColumn<QString>("black");
        QTest::addColumn<bool>("kept");
        QTest::newRow("left out: neither named") << false << "C" << "D" << true;
        QTest::newRow("left out: white named") << false << "A" << "D" << false;
        QTest::newRow("left out: black named") << false << "C" << "B" << false;
        QTest::newRow("only: both named") << true << "A" << "B" << true;
        QTest::newRow("only: one named") << true << "A" << "C" << false;
        QTest::newRow("only: none named") << true << "C" << "D" << false;
    }
    void games_kept()
    {
        QFETCH(bool, only);
        QFETCH(QString, white);
        QFETCH(QString, black);
        QFETCH(bool, kept);
        GameRules rules;
        rules.names = QStringList{"A", "B"};
        rules.only_names = only;
        QCOMPARE(keeps_game(rules, white, black), kept);
    }

    // The games BayesElo is given are the games Ordo rates with the same
    // options: the fixture's lists name the games each engine played.
    void kept_games_match_ordo_data()
    {
        // The rows use the same two PGN files and differ in the options; each list is the fixture
        // for that set of options.
        QTest::addColumn<bool>("aliases");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("only");
        QTest::addColumn<QString>("list");
        QTest::newRow("two files") << false << QStringList{} << false << "ordo-two-files.txt";
        QTest::newRow("two files, synonyms") << true << QStringList{} << false << "ordo-two-files-synonyms.txt";
        QTest::newRow("left out") << true << QStringList{"Minic 3.18", "Nemorino 6.11"} << false
                                  << "ordo-exclude.txt";
        QTest::newRow("only these") << true << QStringList{"Minic 3.18", "Nemorino 6.11"} << true
                                    << "ordo-include.txt";
    }
    void kept_games_match_ordo()
    {
        QFETCH(bool, aliases);
        QFETCH(QStringList, names);
        QFETCH(bool, only);
        QFETCH(QString, list);
        QTemporaryDir dir;
        GameRules rules;
        if (aliases)
            rules.aliases = fixture_aliases();
        rules.names = names;
        rules.only_names = only;
        const ratingcore::GameTable table = kept_games(rules, dir);
        const std::map<QString, quint64> expected = played_in_list(list.toUtf8().constData());
        // Without this an unread list and an empty table would compare equal and the row would
        // pass with nothing checked.
        QVERIFY(!expected.empty());
        // The maps are compared whole, so an engine too many, one missing or one left under its
        // alias fails as much as a wrong count.
        QCOMPARE(played(table), expected);
        // The reader must take every game written: one it skipped would mean that the PGN came out
        // damaged.
        QCOMPARE(table.skipped(), quint64(0));
    }

    // Filtering and renaming must not alter any result. The two parts, rewritten, are compared
    // with league.pgn read whole, first by their totals and then by the points of each engine.
    void kept_games_keep_the_results()
    {
        QTemporaryDir dir;
        GameRules rules;
        rules.aliases = fixture_aliases();
        const ratingcore::GameTable kept = kept_games(rules, dir);
        const GameRead whole = read_games(QStringLiteral(QUORVEL_FIXTURES "/league.pgn"));
        QVERIFY(whole.ok);
        QCOMPARE(kept.games(), whole.table.games());
        QCOMPARE(kept.white_wins(), whole.table.white_wins());
        QCOMPARE(kept.draws(), whole.table.draws());
        // The loop below walks the kept names alone, so the equal sizes are what reveal an engine
        // found in the whole table and lost from the kept one.
        QCOMPARE(kept.points_per_player().size(), whole.table.points_per_player().size());
        for (std::size_t i = 0; i < kept.names().size(); ++i) {
            // The tables may number their engines differently, so the name and not the index links
            // them.
            const int at = whole.table.find(kept.names().at(i));
            // Must stay before the cast to size_t: a negative index would turn into a huge one.
            QVERIFY2(at >= 0, kept.names().at(i).c_str());
            QCOMPARE(kept.points_per_player().at(i), whole.table.points_per_player().at(std::size_t(at)));
        }
    }

    // The first file is readable and the output is open, so the error can come from the second
    // input alone and must begin with that path, followed by a colon and a blank.
    void an_unreadable_pgn_fails_with_its_name()
    {
        QTemporaryDir dir;
        QFile out(dir.filePath(QStringLiteral("kept.pgn")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QString error;
        const QString missing = dir.filePath(QStringLiteral("missing.pgn"));
        QVERIFY(!write_kept_games({lists("league-part1.pgn"), missing}, GameRules(), out, &error));
        QVERIFY2(error.startsWith(missing + QStringLiteral(": ")), qPrintable(error));
    }

    // The in-memory merge must give the same counts as the rewritten PGN, so it is held against
    // the same fixture lists, with aliases and without.
    void merged_tables_follow_the_aliases()
    {
        const GameRead read = read_games_merged(lists("league-part1.pgn"), {lists("league-part2.pgn")},
                                                fixture_aliases());
        QVERIFY(read.ok);
        QCOMPARE(played(read.table), played_in_list("ordo-two-files-synonyms.txt"));
        const GameRead plain = read_games_merged(lists("league-part1.pgn"), {lists("league-part2.pgn")}, {});
        QCOMPARE(played(plain.table), played_in_list("ordo-two-files.txt"));
        // One unreadable file among those added fails the whole read, and the error starts with
        // that file's path and not with the first one's.
        const GameRead missing = read_games_merged(lists("league-part1.pgn"), {lists("none.pgn")}, {});
        QVERIFY(!missing.ok);
        QVERIFY(missing.error.startsWith(lists("none.pgn")));
    }

    // An empty path leaves its option out, and so does a minimum of 0. A list replaces the single
    // PGN, so -P stands where -p would; the names file goes with -x, or with -i when its engines
    // are kept alone.
    void ordo_command_carries_the_games_options_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("aliases");
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("only");
        QTest::addColumn<int>("min");
        QTest::addColumn<QStringList>("middle");  // between -W and -o
        QTest::newRow("one PGN") << "" << "" << "" << false << 0 << QStringList{"-p", "g.pgn"};
        QTest::newRow("several") << "l.txt" << "" << "" << false << 0 << QStringList{"-P", "l.txt"};
        QTest::newRow("all") << "l.txt" << "y.csv" << "n.txt" << false << 20
                             << QStringList{"-P", "l.txt", "-Y", "y.csv", "-x", "n.txt", "-t", "20"};
        QTest::newRow("only") << "" << "" << "n.txt" << true << 0 << QStringList{"-p", "g.pgn", "-i", "n.txt"};
    }
    void ordo_command_carries_the_games_options()
    {
        QFETCH(QString, list);
        QFETCH(QString, aliases);
        QFETCH(QString, names);
        QFETCH(bool, only);
        QFETCH(int, min);
        QFETCH(QStringList, middle);
        OrdoGames games;
        games.pgn_list = list;
        games.aliases = aliases;
        games.names = names;
        games.only_names = only;
        games.min_games = min;
        // The PGN is passed in all rows, even where the list takes its place. Anchors, simulations
        // and matrix are off, so what stands between -W and -o comes from the PGN and the games'
        // options.
        const QStringList cmd = build_ordo_cmd("ordo", "g.pgn", true, "r.txt", "r.csv", QString(), std::nullopt,
                                               false, QString(), games);
        // The outer parentheses keep the commas inside the braces from being taken as further
        // arguments of the macro.
        QCOMPARE(cmd, (QStringList{"ordo", "-W"} + middle + QStringList{"-o", "r.txt", "-c", "r.csv"}));
    }

    // A path is written bare on its line, even with a blank in it, whereas an engine name is
    // quoted. The fixed name and the one with a generated part must both be known as temporary,
    // and the user's rating list must not be.
    void temporary_texts()
    {
        QCOMPARE(pgn_list_text({"/a b/x.pgn", "y.pgn"}), QByteArray("/a b/x.pgn\ny.pgn\n"));
        QCOMPARE(engine_names_text({"Minic 3.18", "Nemorino 6.11"}),
                 QByteArray("\"Minic 3.18\"\n\"Nemorino 6.11\"\n"));
        QCOMPARE(temp_pgn_list_path("/d/rating.txt"), QStringLiteral("/d/rating_pgn_list_tmp.txt"));
        QVERIFY(is_temp_games_name("/d/rating_pgn_list_tmp_ab12cd34.txt"));
        QVERIFY(is_temp_games_name("/d/rating_engines_tmp.txt"));
        QVERIFY(!is_temp_games_name("/d/rating.txt"));
    }

    // Two calls for the same output must give two files, each with its own content, so runs side
    // by side do not share one.
    void temporary_text_file_is_new_and_holds_its_content()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("rating.txt"));
        QString first, second, error;
        QVERIFY(create_temp_text_file(out, "_pgn_list_tmp_", ".txt", "a\n", {}, &first, &error));
        QVERIFY(create_temp_text_file(out, "_pgn_list_tmp_", ".txt", "b\n", {}, &second, &error));
        QVERIFY(first != second);
        QVERIFY(is_temp_games_name(first));
        QCOMPARE(read_bytes(first), QByteArray("a\n"));
        QCOMPARE(read_bytes(second), QByteArray("b\n"));
        // The folder does not exist, so the call has to fail and say why.
        QVERIFY(!create_temp_text_file(dir.filePath(QStringLiteral("no/rating.txt")), "_x_", ".txt", "a", {},
                                       &first, &error));
        QVERIFY(!error.isEmpty());
    }

    void run_files_are_named_as_the_copied_commands_data()
    {
        QTest::addColumn<bool>("names");
        QTest::addColumn<QString>("copied");
        QTest::newRow("-P list") << false << "rating_pgn_list_tmp";
        QTest::newRow("-x/-i names") << true << "rating_engines_tmp";
    }

    // A run's file bears the copied command's name with a generated part
    // before ".txt", beside the output, and reads as a temporary one.
    void run_files_are_named_as_the_copied_commands()
    {
        QFETCH(bool, names);
        QFETCH(QString, copied);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("rating.txt"));
        // This is the fixed name the copied command uses; the file created below has a generated
        // part as well.
        const QString copied_path = names ? temp_names_path(out) : temp_pgn_list_path(out);
        QCOMPARE(copied_path, dir.filePath(copied + QStringLiteral(".txt")));
        QString path, error;
        QVERIFY(names ? create_temp_names_file(out, "x\n", {}, &path, &error)
                      : create_temp_pgn_list_file(out, "x\n", {}, &path, &error));
        // The whole path must match, not a part of it, so a file in another folder fails. The
        // folder is escaped because a dot or another special character in it would act as a
        // pattern.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(
                     QRegularExpression::escape(dir.filePath(copied)) + QStringLiteral("_[a-z0-9]{8}\\.txt")))
                     .match(path)
                     .hasMatch(),
                 qPrintable(path));
        QVERIFY(is_temp_games_name(path));
        QVERIFY(is_temp_games_name(copied_path));
        QCOMPARE(read_bytes(path), QByteArray("x\n"));
    }

    // The files are written before ordo runs and removed after it, in the order given. The steps
    // are separate lines, so in a shell the removals follow even when ordo fails.
    void copied_ordo_command_writes_and_removes_its_files()
    {
        const QStringList cmd{"ordo", "-P", "/d/r_pgn_list_tmp.txt", "-x", "/d/r_engines_tmp.txt", "-o", "/d/r.txt"};
        const QString text = copied_ordo_command(
            cmd, QString(), {},
            {{"/d/r_pgn_list_tmp.txt", pgn_list_text({"/d/a.pgn", "/d/it's.pgn"})},
             {"/d/r_engines_tmp.txt", engine_names_text({"Minic 3.18"})}});
        // Each line of a file becomes one argument of printf, which adds the line ends. In
        // it's.pgn the quote closes the quoted text, stands escaped by itself and opens it again.
        // The -- ends rm's options, so a path that starts with a dash is still a path.
        QCOMPARE(text, QStringLiteral("printf '%s\\n' /d/a.pgn '/d/it'\\''s.pgn' > /d/r_pgn_list_tmp.txt\n"
                                      "printf '%s\\n' '\"Minic 3.18\"' > /d/r_engines_tmp.txt\n"
                                      "ordo -P /d/r_pgn_list_tmp.txt -x /d/r_engines_tmp.txt -o /d/r.txt\n"
                                      "rm -f -- /d/r_pgn_list_tmp.txt\n"
                                      "rm -f -- /d/r_engines_tmp.txt"));
    }

    // Each file gets its own readpgn line, in the order given and before elo, so the ratings cover
    // all the games together.
    void bayeselo_reads_each_file()
    {
        QCOMPARE(bayeselo_script(QStringList{"be_tmp_a.pgn", "be_tmp_b.pgn"}, QString(), 0),
                 QStringLiteral("readpgn be_tmp_a.pgn\nreadpgn be_tmp_b.pgn\nelo\nmm\nexactdist\nratings\nlos\nx\nx\n"));
        // One file: as before.
        QCOMPARE(bayeselo_script(QStringList{"g.pgn"}, "A", 10), bayeselo_script("g.pgn", "A", 10));
        // A list of one file must give the same command as the call that takes a single path.
        QCOMPARE(copied_bayeselo_command("bayeselo", QStringList{"/d/g.pgn"}, QString(), 0),
                 copied_bayeselo_command("bayeselo", QStringLiteral("/d/g.pgn"), QString(), 0));
    }

    // The ending counts in either case, so a.PGN is taken, while c.pgn.bak is not. Names sort by
    // character code, which puts Z before a.
    void pgn_files_of_a_folder()
    {
        QTemporaryDir dir;
        for (const char *name : {"b.pgn", "a.PGN", "notes.txt", "c.pgn.bak", "Z.pgn"})
            QVERIFY(write_bytes(dir.filePath(QLatin1String(name)), "x"));
        // A folder whose name ends in .pgn is no game file, and the search does not go down into
        // it.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub.pgn")));
        QVERIFY(write_bytes(dir.filePath(QStringLiteral("sub.pgn/d.pgn")), "x"));
        const QString d = dir.path() + QLatin1Char('/');
        QCOMPARE(pgn_files_in_folder(dir.path()), (QStringList{d + "Z.pgn", d + "a.PGN", d + "b.pgn"}));
        // A folder that does not exist gives an empty list, like one without games.
        QCOMPARE(pgn_files_in_folder(dir.filePath(QStringLiteral("none"))), QStringList());
    }

    // Two names are shown whole; from three files on the first two are followed by an ellipsis,
    // while the count still covers them all. Folders are dropped, and French sets a blank before
    // the colon.
    void pgn_files_summary_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("fr");
        QTest::addColumn<QString>("en");
        QTest::newRow("two") << QStringList{"/x/a.pgn", "/y/b.pgn"} << "2 fichiers : a.pgn, b.pgn"
                             << "2 files: a.pgn, b.pgn";
        QTest::newRow("three") << QStringList{"/x/a.pgn", "b.pgn", "/x/c.pgn"} << "3 fichiers : a.pgn, b.pgn, …"
                               << "3 files: a.pgn, b.pgn, …";
    }
    void pgn_files_summary()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, fr);
        QFETCH(QString, en);
        // The language is a setting of the whole process, so it is chosen before each text is
        // asked for.
        i18n::set_current_lang(QStringLiteral("fr"));
        // The leading :: is needed: this slot has the same name and would hide the function under
        // test.
        QCOMPARE(::pgn_files_summary(files), fr);
        i18n::set_current_lang(QStringLiteral("en"));
        QCOMPARE(::pgn_files_summary(files), en);
        i18n::set_current_lang(QStringLiteral("fr"));
        // The tooltip gives the full paths, one to a line, where the summary gives bare names.
        QCOMPARE(pgn_files_tooltip(files), files.join(QLatin1Char('\n')));
    }
};

// No window system is needed to run these tests. The moc file below is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGameRules)
#include "test_game_rules.moc"
