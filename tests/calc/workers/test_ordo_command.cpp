#include "calc/ordo_command.h"

#include <QFile>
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
    void anchors_file_rewrites_existing_file();
    void anchors_file_in_missing_folder_reports_error();
    void anchors_file_cut_short_reports_system_error();
};

void TestOrdoCommand::derived_paths_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("anchors");

    QTest::newRow("txt end replaced") << "D:/g/rating.txt" << "D:/g/rating.csv" << "D:/g/rating_anchors_tmp.csv";
    QTest::newRow("no extension gets suffix") << "D:/g/result" << "D:/g/result.csv" << "D:/g/result_anchors_tmp.csv";
    QTest::newRow("upper-case TXT kept") << "rating.TXT" << "rating.TXT.csv" << "rating.TXT_anchors_tmp.csv";
    QTest::newRow("txt folder name untouched")
        << "D:/a.txt/rating.txt" << "D:/a.txt/rating.csv" << "D:/a.txt/rating_anchors_tmp.csv";
    QTest::newRow("txt inside name is not an end") << "r.txt.bak" << "r.txt.bak.csv" << "r.txt.bak_anchors_tmp.csv";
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
    QCOMPARE(build_ordo_cmd("/o/ordo", "/g/my games.pgn", white, out, csv_output_path(out), anchors), expected);
}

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
    QCOMPARE(build_ordo_cmd("/o/ordo", "/g/a.pgn", true, out, csv_output_path(out), QString(), anchor, sim),
             expected);
}

void TestOrdoCommand::anchors_text_data()
{
    QTest::addColumn<QList<Anchor>>("anchors");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("two anchors, negative elo")
        << QList<Anchor>{{"EngineA", 3000}, {"EngineB", -25}} << QByteArray("\"EngineA\",3000\n\"EngineB\",-25\n");
    QTest::newRow("quote and comma inside a name unchanged")
        << QList<Anchor>{{"Say \"hi\", 2", 0}} << QByteArray("\"Say \"hi\", 2\",0\n");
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

void TestOrdoCommand::anchors_file_rewrites_existing_file()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("rating_anchors_tmp.csv");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200, 'z'));
    }
    QString err = QStringLiteral("untouched");
    QVERIFY(write_temp_anchors_file(path, {{"EngineA", 3000}, {"EngineB", -25}}, &err));
    QCOMPARE(err, QStringLiteral("untouched"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\"EngineA\",3000\n\"EngineB\",-25\n"));
}

void TestOrdoCommand::anchors_file_in_missing_folder_reports_error()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("no/such/folder/rating_anchors_tmp.csv");
    QString err;
    QVERIFY(!write_temp_anchors_file(path, {{"EngineA", 3000}, {"EngineB", -25}}, &err));
    QVERIFY2(!err.isEmpty(), "the failure must carry the system's description");
    QVERIFY(!QFile::exists(path));
}

void TestOrdoCommand::anchors_file_cut_short_reports_system_error()
{
    // A file size limit stops the write half-way, as a full disk would.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("rating_anchors_tmp.csv");
    QList<Anchor> anchors;
    for (int i = 0; i < 10; ++i)
        anchors.append({QStringLiteral("Engine number %1 with a long name").arg(i), 3000 + i});

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString err;
    const bool ok = write_temp_anchors_file(path, anchors, &err);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);

    QVERIFY(!ok);
    QVERIFY(!err.isEmpty());
    QVERIFY2(err != QFile().errorString(), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestOrdoCommand)
#include "test_ordo_command.moc"
