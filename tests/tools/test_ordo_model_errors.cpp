/*
 * Parses printed lists, head-to-head files and a stored matrix into hashes and compares the
 * numbers within tolerances. run_ordo() makes the two output texts of one run; errors_of() keys
 * its values by engine, and confidences_of() and cfs_matrix() both by "engine|opponent", so that
 * their results can be looked up in each other. The comparing tests check the sizes first, then
 * walk the reference hash and look up ours with a default that lies outside the tolerance, so a
 * missing entry fails as a wrong one does.
 */
#include "tool_runner.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString kOrdo = QStringLiteral(QUORVEL_TOOL_ORDO);
const QString kFixtures = QStringLiteral(QUORVEL_FIXTURES);

// The ERROR column of a list with errors, by engine; an anchor's "----" is -1.
QHash<QString, double> errors_of(const QString &list)
{
    // Five numeric columns must follow the colon: rating, error, points, games and per cent. A
    // list without errors has one fewer and matches nowhere, so the result is empty, which
    // list_without_k_is_unchanged relies on. MultilineOption lets ^ and $ match at every line of
    // the text.
    static const QRegularExpression row(
        QStringLiteral("^\\s*\\d+ (.*\\S)\\s+:\\s+[-\\d.]+\\s+([\\d.]+|----)\\s+[\\d.]+\\s+\\d+\\s+\\d+$"),
        QRegularExpression::MultilineOption);
    QHash<QString, double> errors;
    for (auto it = row.globalMatch(list); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The pattern admits no minus sign in this column, so -1 cannot be mistaken for a printed
        // error.
        errors.insert(m.captured(1), m.captured(2) == QLatin1String("----") ? -1.0 : m.captured(2).toDouble());
    }
    return errors;
}

// The CFS column of a head-to-head file, by (engine, opponent).
QHash<QString, double> confidences_of(const QString &head_to_head)
{
    static const QRegularExpression player(QStringLiteral("^\\d+\\) (.*\\S)\\s+-?[\\d.]+ :"));
    static const QRegularExpression opponent(QStringLiteral("^   ([^:]*\\S)\\s+:.*,\\s*([\\d.]+),\\s*([\\d.]+)$"));
    QHash<QString, double> cfs;
    QString current;
    // A numbered player line sets current, and the opponent lines after it are filed under that
    // name. A pair thus appears twice, as "A|B" and "B|A". Where the last two columns hold dashes,
    // the opponent pattern does not match and no entry is made.
    for (const QString &line : head_to_head.split('\n')) {
        const QRegularExpressionMatch p = player.match(line);
        if (p.hasMatch()) {
            current = p.captured(1);
            continue;
        }
        const QRegularExpressionMatch o = opponent.match(line);
        if (o.hasMatch() && !line.contains(QLatin1String("vs.")))
            cfs.insert(current + '|' + o.captured(1), o.captured(3).toDouble());
    }
    return cfs;
}

// Real Ordo's -C matrix: row engine stronger than column engine, in %.
QHash<QString, double> cfs_matrix(const QString &csv)
{
    QHash<QString, double> cfs;
    const QStringList lines = csv.split('\n', Qt::SkipEmptyParts);
    QStringList names;
    for (int i = 1; i < lines.size(); ++i)
        names << lines[i].section(',', 1, 1).remove('"').trimmed();
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(',');
        for (int j = 0; j < names.size(); ++j) {
            // value() gives an empty string past the end of a short row, so cells[j + 2] is only
            // read where it exists.
            if (!cells.value(j + 2).isEmpty())
                cfs.insert(names[i - 1] + '|' + names[j], cells[j + 2].toDouble());
        }
    }
    return cfs;
}

struct Output {
    QString list;
    QString head_to_head;
};

// tag names the output files, so runs that are to be compared need different tags. A failed run
// returns two empty texts without a test failure of its own; it is the callers' checks on sizes
// and counts that catch it.
Output run_ordo(const QDir &dir, const QString &tag, QStringList args)
{
    const QString txt = dir.filePath(tag + ".txt"), h2h = dir.filePath(tag + "-h2h.txt");
    args << "-q" << "-W" << "-p" << "league.pgn" << "-o" << txt << "-j" << h2h;
    const ToolRun run = run_tool(kOrdo, args, {}, kFixtures);
    if (!run.finished || run.code != 0)
        return {};
    return {read_text(txt), read_text(h2h)};
}

}  // namespace

// The errors of `ordo -K` (from the model's covariance) against those of the
// bundled ordo's 10,000 simulated tournaments on the league, and against real
// Ordo's confidence matrix.
class TestOrdoModelErrors : public QObject {
    Q_OBJECT

private slots:
    void follows_the_simulations_data();
    void follows_the_simulations();
    void follows_real_ordos_confidence_matrix_data();
    void follows_real_ordos_confidence_matrix();
    void list_without_k_is_unchanged();
    void k_and_s_exclude_each_other();

private:
    QTemporaryDir dir_;
};

void TestOrdoModelErrors::follows_the_simulations_data()
{
    QTest::addColumn<QStringList>("anchoring");
    QTest::newRow("pool average") << QStringList{};
    QTest::newRow("one anchor") << QStringList{"-A", "RubiChess 20220223", "-a", "3500"};
    QTest::newRow("two anchors") << QStringList{"-m", "ordo-anchors-two.csv"};
}

// Each ERROR within 5 % and each CFS within 2 points, with four games a pair:
// the model carries the refits' second-order spread, which the simulations
// show (without it the ERRORs fall 4 to 5 % short).
void TestOrdoModelErrors::follows_the_simulations()
{
    QFETCH(QStringList, anchoring);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    const Output model = run_ordo(QDir(dir_.path()), tag + "-model", QStringList(anchoring) << "-K");
    const Output simulated = run_ordo(QDir(dir_.path()), tag + "-sim", QStringList(anchoring) << "-s" << "10000");
    const QHash<QString, double> ours = errors_of(model.list), theirs = errors_of(simulated.list);
    QCOMPARE(ours.size(), 8);
    QCOMPARE(theirs.size(), 8);
    double ratios = 0;
    int rated = 0;
    for (auto it = theirs.begin(); it != theirs.end(); ++it) {
        // An engine missing from ours reads as -1: against a simulated error of 20 that is |-1/20
        // - 1| = 1.05, far over 0.05.
        const double m = ours.value(it.key(), -1);
        if (it.value() < 0) {
            QCOMPARE(m, -1.0);  // an anchor, in both
            continue;
        }
        QVERIFY2(std::abs(m / it.value() - 1) <= 0.05,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(it.key()).arg(m).arg(it.value())));
        ratios += m / it.value();
        ++rated;
    }
    // Over the engines the simulations' own noise (0.7 % each) averages out:
    // no shortfall left on the whole.
    QVERIFY2(std::abs(ratios / rated - 1) <= 0.02, qPrintable(QString::number(ratios / rated)));
    const QHash<QString, double> cfs = confidences_of(model.head_to_head),
                                 simulated_cfs = confidences_of(simulated.head_to_head);
    // Eight engines with seven opponents each, both directions counted.
    QCOMPARE(cfs.size(), 56);
    QCOMPARE(simulated_cfs.size(), 56);
    for (auto it = simulated_cfs.begin(); it != simulated_cfs.end(); ++it)
        QVERIFY2(std::abs(cfs.value(it.key(), -100) - it.value()) <= 2,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(it.key()).arg(cfs.value(it.key())).arg(it.value())));
}

// Real Ordo gives the same matrix without anchor and with one.
void TestOrdoModelErrors::follows_real_ordos_confidence_matrix_data()
{
    QTest::addColumn<QStringList>("anchoring");
    QTest::newRow("pool average") << QStringList{};
    QTest::newRow("one anchor") << QStringList{"-A", "RubiChess 20220223", "-a", "3500"};
}

void TestOrdoModelErrors::follows_real_ordos_confidence_matrix()
{
    QFETCH(QStringList, anchoring);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    const Output model = run_ordo(QDir(dir_.path()), tag + "-cfs", QStringList(anchoring) << "-K");
    const QHash<QString, double> ours = confidences_of(model.head_to_head);
    const QHash<QString, double> theirs = cfs_matrix(read_text(kFixtures + "/ordo-cfs-matrix.csv"));
    QCOMPARE(theirs.size(), 56);
    QCOMPARE(ours.size(), 56);
    for (auto it = theirs.begin(); it != theirs.end(); ++it)
        QVERIFY2(std::abs(ours.value(it.key(), -100) - it.value()) <= 2,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(it.key()).arg(ours.value(it.key())).arg(it.value())));
}

// Without -K nothing changes: no ERROR column, no spread in the head to head.
void TestOrdoModelErrors::list_without_k_is_unchanged()
{
    const Output plain = run_ordo(QDir(dir_.path()), "plain", {});
    const Output model = run_ordo(QDir(dir_.path()), "with-k", {"-K"});
    QVERIFY(!plain.list.contains(QLatin1String("ERROR")));
    QVERIFY(model.list.contains(QLatin1String("ERROR")));
    QVERIFY(!plain.list.contains(QLatin1String("+/-")));
    QVERIFY(errors_of(plain.list).isEmpty());
    QCOMPARE(confidences_of(plain.head_to_head).size(), 0);
    // Shows that the file was written in full, one dashed line for each of the 56 directed pairs;
    // the empty result above would also come from a failed run.
    QCOMPARE(plain.head_to_head.count(QLatin1String(",     -,      -")), 56);
}

void TestOrdoModelErrors::k_and_s_exclude_each_other()
{
    // Calls run_tool itself, since run_ordo() passes on neither the exit code nor stderr.
    const ToolRun run = run_tool(kOrdo, {"-K", "-s", "100", "-p", "league.pgn"}, {}, kFixtures);
    QCOMPARE(run.code, 2);
    QVERIFY(run.err.startsWith("ordo: options -K and -s"));
}

QTEST_GUILESS_MAIN(TestOrdoModelErrors)
#include "test_ordo_model_errors.moc"
