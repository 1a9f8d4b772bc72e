#include "calc/bayeselo_command.h"
#include "calc/bayeselo_worker.h"
#include "calc/ordo_command.h"
#include "support/files.h"
#include "support/standin_control.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The defaults stand for a run that did not end; code and out count once finished is true.
struct ShellRun {
    bool finished = false;
    int code = -1;
    QString out;
};

// The text as pasted into a POSIX shell, started in `folder`.
ShellRun run_in_shell(const QString &text, const QString &folder)
{
    QProcess sh;
    sh.setWorkingDirectory(folder);
    // Messages on standard error land in out as well, so a failing check prints what the shell
    // complained about.
    sh.setProcessChannelMode(QProcess::MergedChannels);
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), text});
    ShellRun run;
    // False when sh could not start, took over 20 seconds or was ended by a signal; the exit code
    // read next has a meaning just for a normal exit.
    run.finished = sh.waitForFinished(20000) && sh.exitStatus() == QProcess::NormalExit;
    run.code = sh.exitCode();
    run.out = QString::fromUtf8(sh.readAll());
    return run;
}

}  // namespace

class TestBayesEloCommand : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { clear_standin_control(); }

    void script_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<int>("elo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no anchor") << "" << 3000 << "readpgn be_tmp_x.pgn\nelo\nmm\nexactdist\nratings\nlos\nx\nx\n";
        QTest::newRow("anchor: offset with the Elo, then the name unquoted")
            << "Engine \"A\" 2" << -50
            << "readpgn be_tmp_x.pgn\nelo\nmm\nexactdist\noffset -50 Engine \"A\" 2\nratings\nlos\nx\nx\n";
        QTest::newRow("anchor's outer blanks dropped, inner kept")
            << " \tEngine  A " << 3500
            << "readpgn be_tmp_x.pgn\nelo\nmm\nexactdist\noffset 3500 Engine  A\nratings\nlos\nx\nx\n";
        // Trimming leaves nothing of the three blanks, so the 3500 is dropped and no offset line
        // is written.
        QTest::newRow("blank anchor is no anchor, not the average's offset")
            << "   " << 3500 << "readpgn be_tmp_x.pgn\nelo\nmm\nexactdist\nratings\nlos\nx\nx\n";
    }

    void script()
    {
        QFETCH(QString, anchor);
        QFETCH(int, elo);
        QFETCH(QString, expected);
        QCOMPARE(bayeselo_script(QStringLiteral("be_tmp_x.pgn"), anchor, elo), expected);
    }

    // The copied command carries the run's script, anchor line included:
    // a blank-padded name is the engine's, a blank one no anchor at all.
    void copied_command_holds_the_runs_script_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("offset");
        // The expected pieces start at exactdist and end at ratings, so they fix the place of the
        // offset line and, in the blank row, its absence.
        QTest::newRow("padded name") << "  Engine A " << "\nexactdist\noffset 3500 Engine A\nratings\n";
        QTest::newRow("blank name") << "  " << "\nexactdist\nratings\n";
    }

    void copied_command_holds_the_runs_script()
    {
        QFETCH(QString, anchor);
        QFETCH(QString, offset);
        const BayesEloWorker worker("/x/bayeselo", "/x/g.pgn", "/x/r.txt", anchor, 3500);
        const QString run = worker._build_stdin(QLatin1String(COPIED_PGN_NAME));
        QVERIFY2(run.contains(offset), qPrintable(run));
        const QString text = copied_bayeselo_command(QStringLiteral("/x/bayeselo"), QStringLiteral("/x/g.pgn"), anchor,
                                                     3500);
        // The script has to start right after the quoted end word of the here-document and run up
        // to the line that closes it; the quotes keep the shell from expanding $ and backquotes in
        // the anchor.
        QVERIFY2(text.contains(QStringLiteral("'\n") + run + QStringLiteral("QUORVEL_BAYESELO_SCRIPT\n")),
                 qPrintable(text));
    }

    // Pasted into a shell, the text gives BayesElo what a run gives it: the
    // same script on a copy with a bare name in the PGN's folder, which goes
    // afterwards; BayesElo's exit code is the command's.
    void copied_command_runs_the_script_on_a_copy_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("pgn");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<int>("elo");
        QTest::newRow("plain names, no anchor") << "games" << "league.pgn" << "" << 0;
        // Left unquoted, the PGN name would end a command at its semicolon and write hi.pgn, and
        // $HOME, `id` and $(id) would be replaced by their values.
        QTest::newRow("blanks, quotes and shell words everywhere")
            << "my \"games\" it's $HOME `id`" << "league; echo hi > hi.pgn" << "O'Brien $(id) `x` \"q\" %s \\n" << -50;
        // The script line reads "offset 3500 QUORVEL_BAYESELO_SCRIPT", and a here-document ends at
        // a line that holds the word alone, so this anchor must not cut it short.
        QTest::newRow("a name like the script's end") << "g" << "-n.pgn" << "QUORVEL_BAYESELO_SCRIPT" << 3500;
    }

    void copied_command_runs_the_script_on_a_copy()
    {
        QFETCH(QString, folder);
        QFETCH(QString, pgn);
        QFETCH(QString, anchor);
        QFETCH(int, elo);
        QTemporaryDir top;
        const QString dir = top.filePath(folder);
        QVERIFY(QDir().mkpath(dir));
        const QByteArray games = "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";
        QVERIFY(write_bytes(dir + QLatin1Char('/') + pgn, games));
        const QString script = top.filePath(QStringLiteral("script.txt"));
        const QString cwd = top.filePath(QStringLiteral("cwd.txt"));
        const QString copy = top.filePath(QStringLiteral("copy.pgn"));
        set_standin_control(top, {QStringLiteral("record_stdin ") + script, QStringLiteral("record_cwd ") + cwd,
                                  QStringLiteral("copy_pgn ") + copy, QStringLiteral("session"),
                                  QStringLiteral("exit 3")});

        const QString text = copied_bayeselo_command(standin("fake_bayeselo"), dir + QLatin1Char('/') + pgn, anchor, elo);
        // A shell line after it shows that the pasting shell kept its folder.
        const ShellRun run = run_in_shell(text + QStringLiteral("\necho \"after $? in $PWD\""), top.path());
        QVERIFY(run.finished);
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.endsWith(QStringLiteral("after 3 in ") + top.path() + QLatin1Char('\n')), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("ResultSet>1 game(s) loaded")), qPrintable(run.out));

        QCOMPARE(QString::fromUtf8(read_bytes(script)), bayeselo_script(QLatin1String(COPIED_PGN_NAME), anchor, elo));
        // Both paths are resolved, as a temporary folder may be reached through a symbolic link.
        QCOMPARE(QFileInfo(QString::fromUtf8(read_bytes(cwd)).trimmed()).canonicalFilePath(),
                 QFileInfo(dir).canonicalFilePath());
        QCOMPARE(read_bytes(copy), games);
        // Hidden files are listed too, so a copy left under another name would show beside the
        // PGN.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{pgn});
        // The listing above covers the PGN's folder; this covers the folder the shell was started
        // in.
        QVERIFY(!QFileInfo::exists(top.filePath(QStringLiteral("hi.pgn"))));
    }

    // A file that bears the copy's name is the user's: the command stops
    // before BayesElo and leaves it as it was.
    void file_of_the_copys_name_is_kept()
    {
        QTemporaryDir top;
        QVERIFY(write_bytes(top.filePath(QStringLiteral("g.pgn")), "[White \"A\"]\n"));
        QVERIFY(write_bytes(top.filePath(QLatin1String(COPIED_PGN_NAME)), "mine"));
        const QString script = top.filePath(QStringLiteral("script.txt"));
        set_standin_control(top, {QStringLiteral("record_stdin ") + script});
        const ShellRun run = run_in_shell(
            copied_bayeselo_command(standin("fake_bayeselo"), top.filePath(QStringLiteral("g.pgn")), QString(), 0),
            top.path());
        QVERIFY(run.finished);
        QVERIFY(run.code != 0);
        QCOMPARE(read_bytes(top.filePath(QLatin1String(COPIED_PGN_NAME))), QByteArray("mine"));
        QVERIFY(!QFileInfo::exists(script));
    }

    // A relative PGN path names the file the window would run on, from
    // wherever the text is pasted; the program is written as given.
    void relative_pgn_made_absolute()
    {
        // The text is built and searched, not run, so neither the program nor g.pgn has to exist.
        const QString text = copied_bayeselo_command(QStringLiteral("/opt/be/bayeselo"), QStringLiteral("g.pgn"),
                                                     QString(), 0);
        QVERIFY2(text.contains(QStringLiteral("cat ") + shell_quote(QDir::current().absoluteFilePath("g.pgn"))
                               + QStringLiteral(" > ")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\n/opt/be/bayeselo <<'")), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestBayesEloCommand)
#include "test_bayeselo_command.moc"
