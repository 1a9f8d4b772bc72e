/*
 * Runs the progress parser over sample lines of calculator output and compares the done/total
 * counter it finds, or its finding none, with the expected one. Each row of the data slot feeds
 * one run of the test slot.
 */
#include "calc/run_progress.h"

#include <QTest>

// Lets a test column hold the optional counter, since column values are handled by their
// meta-type.
Q_DECLARE_METATYPE(std::optional<SimulationCount>)

class TestRunProgress : public QObject
{
    Q_OBJECT

private slots:
    void simulation_progress_data()
    {
        using Count = std::optional<SimulationCount>;
        QTest::addColumn<QString>("line");
        QTest::addColumn<Count>("expected");
        const Count none;
        QTest::newRow("bundled ordo") << "Simulation 250/1000" << Count({250, 1000});
        QTest::newRow("blanks around the slash") << "simulated tournaments:  17 /  200 done" << Count({17, 200});
        // Both counters are valid, so the last one is given: 1/2, not 3/4.
        QTest::newRow("capitals, last counter") << "SIMULATION 3/4 (batch 1/2)" << Count({1, 2});
        QTest::newRow("the end") << "Simulation 1000/1000" << Count({1000, 1000});
        QTest::newRow("no counter") << "Simulated tournaments = 1000" << none;
        QTest::newRow("no simulation word") << "phase 3/10" << none;
        QTest::newRow("done above total") << "Simulation 11/10" << none;
        QTest::newRow("total zero") << "Simulation 0/0" << none;
        QTest::newRow("a date, not a counter") << "simulation of 12/05/2024" << none;
        QTest::newRow("a path, not a counter") << "simulation file /tmp/a1/b" << none;
        QTest::newRow("part of a word") << "simulation x2/3y" << none;
        QTest::newRow("too large") << "Simulation 1/99999999999" << none;
        QTest::newRow("empty") << "" << none;
    }

    void simulation_progress()
    {
        QFETCH(QString, line);
        QFETCH(std::optional<SimulationCount>, expected);
        // The leading :: picks the free function; the bare name would find this slot, which takes
        // no argument.
        const std::optional<SimulationCount> got = ::simulation_progress(line);
        QCOMPARE(got.has_value(), expected.has_value());
        // A failed QCOMPARE returns from the slot, so got holds a value here as well.
        if (expected) {
            QCOMPARE(got->done, expected->done);
            QCOMPARE(got->total, expected->total);
        }
    }
};

QTEST_MAIN(TestRunProgress)
#include "test_run_progress.moc"
