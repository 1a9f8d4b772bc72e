/*
 * Checks what a run shows and obeys in terms of time: the elapsed time as a clock text, the time
 * limit that grows with a byte count, and the timeout message that names this limit. Limits are
 * passed in milliseconds, while the message gives seconds. Each test slot takes its rows from the
 * data slot of the same name.
 */
#include "calc/calculator.h"
#include "calc/run_time.h"

#include <QTest>

class TestRunTime : public QObject
{
    Q_OBJECT

private slots:
    void elapsed_text_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("expected");
        QTest::newRow("start") << qint64(0) << "0:00";
        QTest::newRow("under half a second") << qint64(499) << "0:00";
        // Time is rounded to the nearest second: 998 ms gives 1 s, 499 ms gives 0.
        QTest::newRow("a tick a little early") << qint64(998) << "0:01";
        QTest::newRow("seconds padded") << qint64(7000) << "0:07";
        QTest::newRow("a minute") << qint64(60000) << "1:00";
        QTest::newRow("minutes unpadded") << qint64(12 * 60000 + 5000) << "12:05";
        QTest::newRow("last second of the hour") << qint64(3599499) << "59:59";
        // Rounding comes before the split into fields: 3599500 ms becomes 3600 s, hence 1:00:00
        // and not 59:60.
        QTest::newRow("an hour, nearly") << qint64(3599500) << "1:00:00";
        QTest::newRow("hours: minutes padded") << qint64(3600000 + 2 * 60000 + 3000) << "1:02:03";
        // Hours go on past 24, with no field for days.
        QTest::newRow("a day") << qint64(25) * 3600000 << "25:00:00";
        QTest::newRow("clock gone back") << qint64(-5) << "0:00";
    }

    void elapsed_text()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, expected);
        QCOMPARE(::elapsed_text(ms), expected);
    }

    // 300 s, and 60 s more for each 100 MB, in proportion but in whole seconds.
    void bayeselo_time_limit_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("limit_ms");
        QTest::newRow("empty") << qint64(0) << qint64(300000);
        QTest::newRow("a small tournament") << qint64(20000) << qint64(300000);
        // 1666666 * 60 / 100000000 is just under 1, and the part of a second is dropped.
        QTest::newRow("just under a second more") << qint64(1666666) << qint64(300000);
        QTest::newRow("one second more") << qint64(1666667) << qint64(301000);
        QTest::newRow("100 MB") << qint64(100000000) << qint64(360000);
        // 917 MB adds 550.2 s, cut to 550; with the base of 300 s that makes 850 s.
        QTest::newRow("917 MB archive") << qint64(917000000) << qint64(850000);
        QTest::newRow("1 TB, no overflow") << qint64(1000000000000) << qint64(600300000);
        // A negative size adds nothing and leaves the base limit.
        QTest::newRow("unknown size") << qint64(-1) << qint64(300000);
    }

    void bayeselo_time_limit()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, limit_ms);
        QCOMPARE(bayeselo_time_limit_ms(bytes), limit_ms);
    }

    void timeout_message_names_the_limit_data()
    {
        QTest::addColumn<qint64>("limit_ms");
        QTest::addColumn<QString>("message");
        QTest::newRow("default") << qint64(300000) << "BayesElo timeout (>300 s)";
        QTest::newRow("100 MB") << qint64(360000) << "BayesElo timeout (>360 s)";
        // A part of a second is shown as a decimal; whole seconds show none.
        QTest::newRow("shortened") << qint64(500) << "BayesElo timeout (>0.5 s)";
        QTest::newRow("one second") << qint64(1000) << "BayesElo timeout (>1 s)";
    }

    void timeout_message_names_the_limit()
    {
        QFETCH(qint64, limit_ms);
        QFETCH(QString, message);
        QCOMPARE(Calculator::bayeselo().timeout_message(limit_ms), message);
    }
};

QTEST_MAIN(TestRunTime)
#include "test_run_time.moc"
