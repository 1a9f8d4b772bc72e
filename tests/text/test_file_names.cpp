/*
 * Checks the helpers in namespace text that deal with file names, paths and UTF-8 bytes cut off in
 * mid-character. Apart from the random-name check, the slots come in pairs: the one ending in
 * _data fills a table of named rows, and Qt Test runs its partner once per row. The partner
 * fetches columns by name, so the names and types in addColumn and QFETCH must agree. The slots
 * share no state and can run alone.
 */
#include "text/file_names.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void random_parts_are_plain_and_vary();
    void folder_parts_data();
    void folder_parts();
    void incomplete_tails_data();
    void incomplete_tails();
    void clean_absolute_paths_data();
    void clean_absolute_paths();
};

void TestFileNames::random_parts_are_plain_and_vary()
{
    // Anchored at both ends, so one capital, dot or dash anywhere in the part fails it.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{8}$"));
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString part = text::random_name_part();
        QVERIFY2(plain.match(part).hasMatch(), qPrintable(part));
        // The set drops duplicates, so its size reaches 2000 only if no two draws were equal.
        seen.insert(part);
    }
    // 36^8 names: a repeat among 2000 would mean the generator is stuck.
    QCOMPARE(seen.size(), 2000);
}

void TestFileNames::folder_parts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("folder");
    QTest::newRow("bare name") << "ordo" << false;
    QTest::newRow("bare name with a dot") << "bayeselo.exe" << false;
    QTest::newRow("relative") << "tools/ordo" << true;
    QTest::newRow("this folder") << "./ordo" << true;
    QTest::newRow("absolute") << "/usr/bin/ordo" << true;
    // A backslash counts as a folder separator here on whatever platform the test runs.
    QTest::newRow("backslash") << "tools\\ordo.exe" << true;
    QTest::newRow("empty") << "" << false;
}

void TestFileNames::folder_parts()
{
    QFETCH(QString, path);
    QFETCH(bool, folder);
    QCOMPARE(text::has_folder_part(path), folder);
}

void TestFileNames::incomplete_tails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("tail");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("ASCII") << QByteArray("abc") << 0;
    QTest::newRow("whole two-byte") << QByteArray("a\xC3\xA9") << 0;
    QTest::newRow("two-byte lead alone") << QByteArray("a\xC3") << 1;
    // The tail is the number of bytes already present, not the number missing: E2 opens a
    // three-byte sequence and 80 continues it, so 2 bytes are held back.
    QTest::newRow("three-byte, one missing") << QByteArray("a\xE2\x80") << 2;
    QTest::newRow("three-byte, two missing") << QByteArray("a\xE2") << 1;
    QTest::newRow("whole three-byte") << QByteArray("\xE2\x80\xAF") << 0;
    QTest::newRow("four-byte, one missing") << QByteArray("\xF0\x9F\x98") << 3;
    QTest::newRow("whole four-byte") << QByteArray("\xF0\x9F\x98\x80") << 0;
    // With no lead byte before them, more input could never complete these, so nothing is held
    // back.
    QTest::newRow("stray continuation bytes") << QByteArray("a\x80\x80\x80") << 0;
    // Bytes that never open a sequence are not held back waiting for more.
    QTest::newRow("C0 never a lead") << QByteArray("a\xC0") << 0;
    QTest::newRow("C1 never a lead") << QByteArray("a\xC1") << 0;
    QTest::newRow("F5 never a lead") << QByteArray("a\xF5\x80") << 0;
    QTest::newRow("FF never a lead") << QByteArray("a\xFF") << 0;
}

void TestFileNames::incomplete_tails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, tail);
    QCOMPARE(text::incomplete_utf8_tail(bytes), tail);
}

void TestFileNames::clean_absolute_paths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");  // below the working folder, "/" between
    QTest::newRow("bare name") << "g.pgn" << "g.pgn";
    QTest::newRow("dot and doubled slash") << "./a//g.pgn" << "a/g.pgn";
    QTest::newRow("up and back") << "a/../b/g.pgn" << "b/g.pgn";
    // The "." drops out and "y/.." cancels itself, which leaves /x/g.pgn; the working folder plays
    // no part.
    QTest::newRow("absolute, cleaned") << "/x/./y/../g.pgn" << "/x/g.pgn";
    QTest::newRow("blanks kept") << "my games/g 1.pgn" << "my games/g 1.pgn";
}

void TestFileNames::clean_absolute_paths()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // A relative expectation gets the working folder in front at run time, so the rows hold
    // wherever the test is started.
    const QString want = expected.startsWith(QLatin1Char('/')) ? expected
                                                               : QDir::currentPath() + QLatin1Char('/') + expected;
    QCOMPARE(text::clean_absolute_path(path), want);
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "test_file_names.moc"
