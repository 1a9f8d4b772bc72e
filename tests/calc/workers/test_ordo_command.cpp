/*
 * Checks how an Ordo run is put together: the argument list, the temporary anchors and matrix
 * files that go with it, and the shell text a user can copy. The paths of those files derive from
 * the output path, so the naming tests come first and the command tests build on them. Fixed names
 * serve the copied command, while files created for a run get a generated part, and both kinds
 * must be recognised as temporary. Most slots take their rows from the slot of the same name
 * ending in _data. The file tests work in temporary folders, and one of them lowers a limit of the
 * whole process and has to put it back.
 */
#include "calc/ordo_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

class TestOrdoCommand : public QObject
{
    Q_OBJECT

private slots:
    void derived_paths_data();
    void derived_paths();
    void command_data();
    void command();
    void single_anchor_and_simulations_data();
    void single_anchor_and_simulations();
    void anchors_text_data();
    void anchors_text();
    void anchors_file_is_new_beside_the_output();
    void anchors_file_in_missing_folder_reports_error();
    void anchors_file_cut_short_reports_system_error();
    void temp_anchors_names_data();
    void temp_anchors_names();
    void shell_quoting_data();
    void shell_quoting();
    void copied_command_with_anchors();
    void matrix_file_only_with_simulations_data();
    void matrix_file_only_with_simulations();
    void matrix_file_is_new_beside_the_output();
    void temp_matrix_names_data();
    void temp_matrix_names();
};

// A lower-case .txt at the very end is replaced; any other name is kept whole and the new ending
// is added to it. Both derived paths follow this one rule.
void TestOrdoCommand::derived_paths_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("anchors");

    QTest::newRow("txt end replaced") << "D:/g/rating.txt" << "D:/g/rating.csv" << "D:/g/rating_anchors_tmp.csv";
    QTest::newRow("no extension gets suffix") << "D:/g/result" << "D:/g/result.csv" << "D:/g/result_anchors_tmp.csv";
    // The match is on case, so TXT counts as part of the name: rating.TXT gives rating.TXT.csv.
    QTest::newRow("upper-case TXT kept") << "rating.TXT" << "rating.TXT.csv" << "rating.TXT_anchors_tmp.csv";
    // The folder a.txt must survive: replacing the first .txt found would send the files to
    // another folder.
    QTest::newRow("txt folder name untouched")
        << "D:/a.txt/rating.txt" << "D:/a.txt/rating.csv" << "D:/a.txt/rating_anchors_tmp.csv";
    QTest::newRow("txt inside name is not an end") << "r.txt.bak" << "r.txt.bak.csv" << "r.txt.bak_anchors_tmp.csv";
    // Nothing is left once the ending is gone, so the derived names are the endings alone.
    QTest::newRow("bare .txt") << ".txt" << ".csv" << "_anchors_tmp.csv";
}

void TestOrdoCommand::derived_paths()
{
    QFETCH(QString, out);
    QFETCH(QString, csv);
    QFETCH(QString, anchors);
    QCOMPARE(csv_output_path(out), csv);
    QCOMPARE(temp_anchors_path(out), anchors);
}

// The four rows are the four ways to combine -W and -m. The PGN path has a blank and stays one
// plain element: the list holds separate arguments, so no shell quotes belong in it.
void TestOrdoCommand::command_data()
{
    QTest::addColumn<bool>("white");
    QTest::addColumn<QString>("anchors");
    QTest::addColumn<QStringList>("expected");

    const QString out = QStringLiteral("/g/rating.txt");
    QTest::newRow("white, no anchors: eight elements")
        << true << QString()
        << QStringList{"/o/ordo", "-W", "-p", "/g/my games.pgn", "-o", out, "-c", "/g/rating.csv"};
    QTest::newRow("no white, anchors: ten elements without -W")
        << false << "/g/rating_anchors_tmp.csv"
        << QStringList{"/o/ordo", "-m", "/g/rating_anchors_tmp.csv", "-p", "/g/my games.pgn",
                       "-o", out, "-c", "/g/rating.csv"};
    QTest::newRow("white and anchors: fullest order")
        << true << "/g/rating_anchors_tmp.csv"
        << QStringList{"/o/ordo", "-W", "-m", "/g/rating_anchors_tmp.csv", "-p", "/g/my games.pgn",
                       "-o", out, "-c", "/g/rating.csv"};
    // With both options off, the program, the PGN and the two outputs are left.
    QTest::newRow("neither: seven elements")
        << false << QString()
        << QStringList{"/o/ordo", "-p", "/g/my games.pgn", "-o", out, "-c", "/g/rating.csv"};
}

void TestOrdoCommand::command()
{
    QFETCH(bool, white);
    QFETCH(QString, anchors);
    QFETCH(QStringList, expected);
    const QString out = QStringLiteral("/g/rating.txt");
    // An empty anchors path means no anchors file, so -m is left out along with its value.
    QCOMPARE(build_ordo_cmd("/o/ordo", "/g/my games.pgn", white, out, csv_output_path(out), anchors), expected);
}

// A single anchor goes on the command line, its name after -A and its rating after -a. The name
// has a colon and a blank to show that it is passed as it is, and the rating is negative to show
// that -25 stays an element of its own.
void TestOrdoCommand::single_anchor_and_simulations_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QStringList>("expected");
    const QString out = QStringLiteral("/g/rating.txt");
    QTest::newRow("one anchor") << true << false
                                << QStringList{"/o/ordo", "-W", "-A", "Sto:ck fish", "-a", "-25", "-p",
                                               "/g/a.pgn", "-o", out, "-c", "/g/rating.csv"};
    QTest::newRow("simulations") << false << true
                                 << QStringList{"/o/ordo", "-W", "-s", "1000", "-p", "/g/a.pgn", "-o", out,
                                                "-c", "/g/rating.csv"};
    // With both, -s and its count come before the anchor.
    QTest::newRow("both") << true << true
                          << QStringList{"/o/ordo", "-W", "-s", "1000", "-A", "Sto:ck fish", "-a", "-25", "-p",
                                         "/g/a.pgn", "-o", out, "-c", "/g/rating.csv"};
}

void TestOrdoCommand::single_anchor_and_simulations()
{
    QFETCH(bool, single);
    QFETCH(bool, sim);
    QFETCH(QStringList, expected);
    const QString out = QStringLiteral("/g/rating.txt");
    std::optional<Anchor> anchor;
    if (single)
        anchor = Anchor{QStringLiteral("Sto:ck fish"), -25};
    // The anchors file is empty here: the one anchor is carried by -A and -a in its place.
    QCOMPARE(build_ordo_cmd("/o/ordo", "/g/a.pgn", true, out, csv_output_path(out), QString(), anchor, sim),
             expected);
}

// One line for each anchor, the name and then the rating. A plain name is quoted; one that holds a
// quote is written bare, unless it also holds a comma, which would otherwise split the line.
void TestOrdoCommand::anchors_text_data()
{
    QTest::addColumn<QList<Anchor>>("anchors");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("two anchors, negative elo")
        << QList<Anchor>{{"EngineA", 3000}, {"EngineB", -25}} << QByteArray("\"EngineA\",3000\n\"EngineB\",-25\n");
    QTest::newRow("quote: unquoted, as it is")
        << QList<Anchor>{{"Stock\"fish\" 16", 2500}} << QByteArray("Stock\"fish\" 16,2500\n");
    QTest::newRow("PGN name's backslashes kept, as Ordo names it")
        << QList<Anchor>{{"Quote \\\"Q\\\" Engine", 2500}} << QByteArray("Quote \\\"Q\\\" Engine,2500\n");
    QTest::newRow("comma: quoted") << QList<Anchor>{{"Alpha, the first", 1}} << QByteArray("\"Alpha, the first\",1\n");
    // The comma forces the quotes around the name, and then the inner ones must be doubled: Say
    // "hi", 2 becomes "Say ""hi"", 2" before the rating.
    QTest::newRow("quote and comma: quoted, quotes doubled")
        << QList<Anchor>{{"Say \"hi\", 2", 0}} << QByteArray("\"Say \"\"hi\"\", 2\",0\n");
    // The letter é takes the two bytes c3 a9 in UTF-8. A \x escape runs on through hex digits, so
    // what follows it matters: the t and the backslash here both end it.
    QTest::newRow("non-ascii name as utf-8")
        << QList<Anchor>{{QStringLiteral("Stockfish \u00e9t\u00e9"), 12}}
        << QByteArray("\"Stockfish \xc3\xa9t\xc3\xa9\",12\n");
    QTest::newRow("no anchors, no bytes") << QList<Anchor>{} << QByteArray();
}

void TestOrdoCommand::anchors_text()
{
    QFETCH(QList<Anchor>, anchors);
    QFETCH(QByteArray, bytes);
    QCOMPARE(temp_anchors_text(anchors), bytes);
}

void TestOrdoCommand::anchors_file_is_new_beside_the_output()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A user's file that bears the old fixed name is never touched.
    const QString users = dir.filePath("rating_anchors_tmp.csv");
    {
        QFile f(users);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200, 'z'));
    }
    const QString out = dir.filePath("rating.txt");
    QString first;
    QString second;
    // A marker: a call that succeeds must leave the error text alone.
    QString err = QStringLiteral("untouched");
    // Both calls get the same output path, so the generated part is all that can tell the two
    // files apart.
    QVERIFY(create_temp_anchors_file(out, {{"EngineA", 3000}, {"EngineB", -25}}, {out}, &first, &err));
    QVERIFY(create_temp_anchors_file(out, {{"EngineC", 1}}, {out}, &second, &err));
    QCOMPARE(err, QStringLiteral("untouched"));
    QVERIFY(first != second);
    for (const QString &path : {first, second}) {
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(out).absolutePath());
        // Eight lower-case letters or digits follow the fixed stem, as in
        // rating_anchors_tmp_a1b2c3d4.csv. is_temp_anchors_name must accept what was generated, or
        // the file would not be known as temporary later.
        QVERIFY2(QRegularExpression("/rating_anchors_tmp_[a-z0-9]{8}\\.csv$").match(path).hasMatch(), qPrintable(path));
        QVERIFY(is_temp_anchors_name(path));
    }
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\"EngineA\",3000\n\"EngineB\",-25\n"));
    QFile kept(users);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The full 200 bytes are compared, so a file that was truncated, overwritten or added to would
    // show.
    QCOMPARE(kept.readAll(), QByteArray(200, 'z'));
}

// On failure the path stays empty, so the caller has no file to use or remove, and the error says
// what went wrong.
void TestOrdoCommand::anchors_file_in_missing_folder_reports_error()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath("no/such/folder/rating.txt");
    QString err;
    QString path;
    QVERIFY(!create_temp_anchors_file(out, {{"EngineA", 3000}, {"EngineB", -25}}, {out}, &path, &err));
    QVERIFY2(!err.isEmpty(), "the failure must carry the system's description");
    QVERIFY(path.isEmpty());
    // The missing folders must not be created on the way: not even the first of them may appear.
    QVERIFY(!QFileInfo::exists(dir.filePath("no")));
}

void TestOrdoCommand::anchors_file_cut_short_reports_system_error()
{
    // A file size limit stops the write half-way, as a full disk would.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<Anchor> anchors;
    // Each line takes 40 bytes: 32 for the name, 2 quotes, the comma, 4 digits and the line end.
    // Ten lines make 400, so a limit of 100 bytes falls inside the third one.
    for (int i = 0; i < 10; ++i)
        anchors.append({QStringLiteral("Engine number %1 with a long name").arg(i), 3000 + i});

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // code under test can report.
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The soft limit alone is lowered. The hard one stays, since an ordinary process could not
    // raise it again afterwards.
    small.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString err;
    QString created;
    const bool ok = create_temp_anchors_file(dir.filePath("rating.txt"), anchors, {}, &created, &err);
    // The limit and the handler are put back before any check: a failed QVERIFY leaves the
    // function at once, and the rest of the run would then write under the 100-byte limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);

    QVERIFY(!ok);
    QVERIFY(!err.isEmpty());
    // A new QFile gives the text Qt uses when there is no error. Getting that one would mean that
    // the real cause was lost before it was read.
    QVERIFY2(err != QFile().errorString(), qPrintable(err));
    // The half-written file is the run's own: it does not stay.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// A name is temporary with the fixed ending or with exactly eight characters after it; nine are
// too many. The last part of the path decides, so a folder with such a name does not make the
// rating list in it temporary.
void TestOrdoCommand::temp_anchors_names_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("is_temp");
    QTest::newRow("fixed name") << "/g/rating_anchors_tmp.csv" << true;
    QTest::newRow("generated name") << "/g/rating_anchors_tmp_a1b2c3d4.csv" << true;
    QTest::newRow("rating list") << "/g/rating.txt" << false;
    QTest::newRow("longer generated part") << "/g/rating_anchors_tmp_a1b2c3d4e.csv" << false;
    QTest::newRow("user's anchors file") << "/g/anchors.csv" << false;
    QTest::newRow("folder name only") << "/g/x_anchors_tmp.csv/rating.txt" << false;
}

void TestOrdoCommand::temp_anchors_names()
{
    QFETCH(QString, path);
    QFETCH(bool, is_temp);
    QCOMPARE(is_temp_anchors_name(path), is_temp);
}

// A word made of plain characters stays bare, to keep the command readable, and anything else goes
// between single quotes, where the shell expands nothing.
void TestOrdoCommand::shell_quoting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain path bare") << "/usr/bin/ordo-1.2_x" << "/usr/bin/ordo-1.2_x";
    QTest::newRow("option bare") << "-W" << "-W";
    // Left bare, an empty argument would vanish and those after it would move up by one place.
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("blank") << "/my games/a.pgn" << "'/my games/a.pgn'";
    // A single quote cannot stand inside single quotes, so it's.pgn is cut in two around an
    // escaped quote: '/g/it' then \' then 's.pgn', which the shell joins again.
    QTest::newRow("single quote") << "/g/it's.pgn" << "'/g/it'\\''s.pgn'";
    QTest::newRow("command substitution") << "$(rm -rf x);`id`" << "'$(rm -rf x);`id`'";
    // At the start of a command the shell would take A=b as setting a variable and not as a word.
    QTest::newRow("assignment-looking word") << "A=b" << "'A=b'";
    // Between quotes the tilde is not turned into the home folder and the star matches no files.
    QTest::newRow("tilde and glob") << "~/*.pgn" << "'~/*.pgn'";
    QTest::newRow("non-ASCII") << QStringLiteral("/g/é.pgn") << QStringLiteral("'/g/é.pgn'");
}

void TestOrdoCommand::shell_quoting()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(shell_quote(text), quoted);
}

void TestOrdoCommand::copied_command_with_anchors()
{
    const QStringList cmd{"/o/ordo", "-m", "/g/rating_anchors_tmp.csv", "-p", "/g/a b.pgn"};
    // With no anchors path the text is the command alone, its arguments quoted where needed, and
    // nothing is written first even though -m names a file.
    QCOMPARE(copied_ordo_command(cmd, QString(), {}), QStringLiteral("/o/ordo -m /g/rating_anchors_tmp.csv -p '/g/a b.pgn'"));
    // Each anchor is one argument of printf and carries the same text as its line in the anchors
    // file, so the quoted and the bare form both appear. The anchors file gets no rm line.
    QCOMPARE(copied_ordo_command(cmd, "/g/rating_anchors_tmp.csv", {{"A", 1}, {"Stock\"fish\" 16", -2}}),
             QStringLiteral("printf '%s\\n' '\"A\",1' 'Stock\"fish\" 16,-2' > /g/rating_anchors_tmp.csv\n"
                            "/o/ordo -m /g/rating_anchors_tmp.csv -p '/g/a b.pgn'"));
}

// -C asks for Ordo's matrix, which its simulations give: never without them.
void TestOrdoCommand::matrix_file_only_with_simulations_data()
{
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QString>("cfs");
    QTest::addColumn<QStringList>("tail");
    // The tail is what the command must end with. Here -C and its path come last, after the CSV
    // output.
    QTest::newRow("simulations") << true << "/g/rating_cfs_tmp_x.csv"
                                 << QStringList{"-c", "/g/rating.csv", "-C", "/g/rating_cfs_tmp_x.csv"};
    // A path is given, yet the command must stop at the CSV output: without simulations the path
    // is ignored.
    QTest::newRow("no simulations") << false << "/g/rating_cfs_tmp_x.csv" << QStringList{"-o", "/g/rating.txt", "-c", "/g/rating.csv"};
    // The other way round: simulations run, but without a path there is nothing to put after -C.
    QTest::newRow("simulations, no file") << true << "" << QStringList{"-o", "/g/rating.txt", "-c", "/g/rating.csv"};
}

void TestOrdoCommand::matrix_file_only_with_simulations()
{
    QFETCH(bool, sim);
    QFETCH(QString, cfs);
    QFETCH(QStringList, tail);
    const QStringList cmd = build_ordo_cmd("/o/ordo", "/g/a.pgn", true, "/g/rating.txt", "/g/rating.csv", QString(),
                                           std::nullopt, sim, cfs);
    // Compares as many elements as the tail has, counted from the end, so the start of the command
    // is left to the tests above.
    QCOMPARE(cmd.mid(cmd.size() - tail.size()), tail);
    // Looks through the whole list, since a -C placed before the tail would pass the comparison
    // above.
    QCOMPARE(cmd.contains(QStringLiteral("-C")), sim && !cfs.isEmpty());
    // The copied command removes the matrix it asks for, and only then.
    QCOMPARE(copied_ordo_command(cmd, QString(), {}).endsWith(QStringLiteral("\nrm -f -- ") + cfs),
             sim && !cfs.isEmpty());
}

void TestOrdoCommand::matrix_file_is_new_beside_the_output()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("rating.txt");
    // A file of the user's with the fixed name, which must come through unchanged, as in the
    // anchors test.
    const QString users = dir.filePath("rating_cfs_tmp.csv");
    {
        QFile f(users);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    QString first, second, err;
    QVERIFY(create_temp_cfs_file(out, {out}, &first, &err));
    QVERIFY(create_temp_cfs_file(out, {out, first}, &second, &err));
    QVERIFY(first != second);
    for (const QString &path : {first, second}) {
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(out).absolutePath());
        QVERIFY2(QRegularExpression("/rating_cfs_tmp_[a-z0-9]{8}\\.csv$").match(path).hasMatch(), qPrintable(path));
        QVERIFY(is_temp_cfs_name(path));
        // The file is created empty: making it reserves the name, and its content is left to the
        // run.
        QCOMPARE(QFileInfo(path).size(), 0);
    }
    QFile kept(users);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("mine"));
    // The same failure as for the anchors file: a missing folder is reported and not created.
    QVERIFY(!create_temp_cfs_file(dir.filePath("missing/rating.txt"), {}, &first, &err));
    QVERIFY(!err.isEmpty());
}

// The rule is that of the anchors names with another stem. An anchors file is temporary too, but
// it is no matrix, so the two checks must not accept each other's files.
void TestOrdoCommand::temp_matrix_names_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("is_temp");
    QTest::newRow("fixed name") << "/g/rating_cfs_tmp.csv" << true;
    QTest::newRow("generated name") << "/g/rating_cfs_tmp_a1b2c3d4.csv" << true;
    QTest::newRow("rating list") << "/g/rating.txt" << false;
    QTest::newRow("anchors file") << "/g/rating_anchors_tmp_a1b2c3d4.csv" << false;
    QTest::newRow("folder name only") << "/g/x_cfs_tmp.csv/rating.txt" << false;
}

void TestOrdoCommand::temp_matrix_names()
{
    QFETCH(QString, path);
    QFETCH(bool, is_temp);
    QCOMPARE(is_temp_cfs_name(path), is_temp);
    // Does not depend on the row: it ties the fixed name accepted in the first row to the function
    // that builds it.
    QCOMPARE(temp_cfs_path(QStringLiteral("/g/rating.txt")), QStringLiteral("/g/rating_cfs_tmp.csv"));
}

QTEST_GUILESS_MAIN(TestOrdoCommand)
#include "test_ordo_command.moc"
