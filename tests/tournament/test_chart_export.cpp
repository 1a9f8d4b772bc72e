/*
 * Checks what exporting a widget to PNG or SVG does to a file already at the target path. Each
 * test seeds that path, exports a label through save, then reads the bytes back. One test expects
 * a full replacement; the other makes the write fail and expects the old bytes intact. The data
 * functions supply the formats, so the same checks run for both.
 */
#include "tournament/rating_chart.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>

namespace {

QByteArray read_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool save(const QString &format, QWidget *widget, const QString &path, QString *error)
{
    if (format == QLatin1String("png"))
        return save_widgets_png({widget}, path, error);
    return save_widgets_svg({widget}, path, QStringLiteral("Ratings"), error);
}

}  // namespace

class TestChartExport : public QObject {
    Q_OBJECT

private slots:
    void replaces_the_earlier_file_data();
    void replaces_the_earlier_file();
    void failed_export_keeps_the_earlier_file_data();
    void failed_export_keeps_the_earlier_file();

private:
    // Shared by all rows; the differing base names and the format as extension keep their files
    // apart.
    QTemporaryDir dir_;
};

void TestChartExport::replaces_the_earlier_file_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("PNG") << QStringLiteral("png") << QByteArray("\x89PNG\r\n\x1A\n");
    QTest::newRow("SVG") << QStringLiteral("svg") << QByteArray("<?xml");
}

void TestChartExport::replaces_the_earlier_file()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, head);
    QLabel label(QStringLiteral("Alpha 3100"));
    label.resize(300, 120);
    const QString path = dir_.filePath(QStringLiteral("chart-ok.") + format);
    // The filler is a long run of one letter, so leftovers from an overwrite without truncation
    // would show up as "eeee" below.
    QVERIFY(write_bytes(path, QByteArray(100000, 'e')));
    QString error;
    QVERIFY2(save(format, &label, path, &error), qPrintable(error));
    const QByteArray bytes = read_bytes(path);
    QVERIFY(bytes.startsWith(head));
    QVERIFY(!bytes.contains("eeee"));
}

void TestChartExport::failed_export_keeps_the_earlier_file_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PNG") << QStringLiteral("png");
    QTest::newRow("SVG") << QStringLiteral("svg");
}

void TestChartExport::failed_export_keeps_the_earlier_file()
{
    // A size limit stops the write part way, whoever runs the test; the file
    // written before must come through whole.
    QFETCH(QString, format);
    QLabel label(QStringLiteral("Alpha 3100"));
    label.resize(600, 400);
    const QString path = dir_.filePath(QStringLiteral("chart-kept.") + format);
    const QByteArray earlier("earlier chart");
    QVERIFY(write_bytes(path, earlier));

    rlimit old_limit{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old_limit) == 0);
    // SIGXFSZ ends the process by default; once ignored, the oversized write fails with an error
    // instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_limit;
    // Only the soft limit drops, so the old value can be restored without privileges. The 13-byte
    // earlier file is already written and fits under 256 bytes.
    limit.rlim_cur = 256;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    QString error;
    const bool saved = save(format, &label, path, &error);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    // Limit and handler are restored before the checks, because a failing QVERIFY returns at once
    // and would leave them in force for later tests.
    std::signal(SIGXFSZ, old_handler);

    QVERIFY(!saved);
    // The system's own error text shows that the size limit caused the failure, not something
    // unrelated such as a bad path.
    QVERIFY2(error.contains(QLatin1String("File too large")), qPrintable(error));
    QCOMPARE(read_bytes(path), earlier);
}

QTEST_MAIN(TestChartExport)
#include "test_chart_export.moc"
