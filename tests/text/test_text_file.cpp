/*
 * Checks reading a text file into a string and replacing a file's content in one step, both of
 * which return a result with an ok flag and an error text. The failure cases use real conditions
 * of the file system: a missing file, a folder, a parent that is no folder, and a file-size limit.
 * Each test works in its own temporary folder, removed when it ends, so the tests do not depend on
 * each other.
 */
#include "text/text_file.h"

#include "support/files.h"

#include <QDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void reads_utf8_text_data();
    void reads_utf8_text();
    void read_fails_with_reason_data();
    void read_fails_with_reason();
    void write_replaces_content();
    void write_fails_where_no_file_can_be_made();
    void failed_write_keeps_earlier_file();
};

void TestTextFile::reads_utf8_text_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ASCII with line ends kept") << QByteArray("a\r\nb\n") << "a\r\nb\n";
    QTest::newRow("UTF-8") << QByteArray("\xC3\x89lan \xE2\x99\x9E") << QStringLiteral("Élan ♞");
    // The byte FF does not occur in valid UTF-8. The read still succeeds, with U+FFFD in its place
    // and the letters around it intact.
    QTest::newRow("undecodable byte replaced")
        << QByteArray("a\xFFz") << QStringLiteral("a\uFFFDz");
}

void TestTextFile::reads_utf8_text()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const TextRead read = read_text_file(write_in(dir, "in.txt", bytes));
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.text, text);
    QVERIFY(read.error.isEmpty());
}

void TestTextFile::read_fails_with_reason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "missing.txt" << "No such file or directory";
    // The name "." makes the path lead to the temporary folder itself, which exists but cannot be
    // read as text.
    QTest::newRow("folder") << "." << "Is a directory";
}

void TestTextFile::read_fails_with_reason()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const TextRead read = read_text_file(dir.filePath(name));
    QVERIFY(!read.ok);
    QVERIFY(read.text.isEmpty());
    // Looks for the system's reason inside the message, so the wording around it is free to
    // change.
    QVERIFY2(read.error.contains(reason), qPrintable(read.error));
}

void TestTextFile::write_replaces_content()
{
    QTemporaryDir dir;
    // Longer than the new content on purpose: writing over the old bytes without cutting the file
    // would leave a remainder behind.
    const QString path = write_in(dir, "out.txt", QByteArray("a much longer earlier content\n"));
    const TextWrite written = write_file_atomically(path, QByteArray("new\n"));
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(read_bytes(path), QByteArray("new\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}

void TestTextFile::write_fails_where_no_file_can_be_made()
{
    QTemporaryDir dir;
    // A parent that is a regular file stops even root.
    const QString parent = write_in(dir, "plain", QByteArray("x"));
    const TextWrite written = write_file_atomically(parent + QStringLiteral("/out.txt"), QByteArray("new\n"));
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(QLatin1String("Not a directory")), qPrintable(written.error));
    QCOMPARE(read_bytes(parent), QByteArray("x"));
}

// A write cut short by a file-size limit fails with the system's reason and
// the earlier file stays whole, however much was already written.
void TestTextFile::failed_write_keeps_earlier_file()
{
    QTemporaryDir dir;
    const QByteArray earlier("earlier content\n");
    const QString path = write_in(dir, "out.txt", earlier);

    rlimit old_limit{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old_limit) == 0);
    // By default SIGXFSZ ends the process. Once it is ignored, a write beyond the limit fails with
    // an error that the function can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit;
    // Only the soft limit is lowered; with the hard one left alone, the process may raise it again
    // afterwards. At 4096 bytes, the 10000 bytes below cannot be written in full.
    limit.rlim_cur = 4096;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const TextWrite written = write_file_atomically(path, QByteArray(10000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    // Limit and handler go back before the checks, since a failing check returns at once and would
    // leave both in force for the tests after it.
    std::signal(SIGXFSZ, old_handler);

    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(QLatin1String("File too large")), qPrintable(written.error));
    QCOMPARE(read_bytes(path), earlier);
    // The partly written temporary file must be gone as well, not just kept away from the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
