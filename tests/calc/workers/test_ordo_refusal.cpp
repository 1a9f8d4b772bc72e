#include "calc/ordo_refusal.h"
#include "i18n/catalogue.h"
#include "support/files.h"

#include <QtTest>

namespace {

const QString kNotConnected =
    QStringLiteral("Les parties ne relient pas tous les moteurs : Ordo refuse de les classer ensemble.");
const QString kTryBayesElo = QStringLiteral("Le mode BayesElo classe de tels tournois.");

OrdoRefusal fed(const QStringList &lines)
{
    OrdoRefusal refusal;
    for (const QString &line : lines)
        refusal.feed(line);
    return refusal;
}

}  // namespace

class TestOrdoRefusal : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { i18n::set_current_lang(QStringLiteral("fr")); }
    void recognised_data();
    void recognised();
    void other_failures_are_not_a_refusal_data();
    void other_failures_are_not_a_refusal();
    void in_the_current_language();
    void many_groups_keep_a_few_lines();
};

void TestOrdoRefusal::recognised_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("named");  // the message's lines between the first and the last

    QStringList real = fixture_text(QStringLiteral("ordo-disconnected-console.txt")).split(QLatin1Char('\n'));
    QTest::newRow("real Ordo's console") << real << QStringList{QStringLiteral("Ordo y trouve 3 groupes de moteurs.")};
    QTest::newRow("real Ordo's warning without a count")
        << QStringList{QStringLiteral("*     Database is not well connected by games       *")} << QStringList{};
    QTest::newRow("bundled ordo, groups that never met")
        << QStringList{QStringLiteral("players w/ all losses = 1"),
                       QStringLiteral("ordo: not well connected by games; no finite ratings: the engines form "
                                      "groups that never met; C, D have no games linking to the others"),
                       QStringLiteral("ordo: group 1 of 2: A, B: the second, E"),
                       QStringLiteral("ordo: group 2 of 2: C, D")}
        << QStringList{QStringLiteral("Groupe 1 : A, B: the second, E"), QStringLiteral("Groupe 2 : C, D")};
    QTest::newRow("bundled ordo, an unbeaten group")
        << QStringList{QStringLiteral("ordo: not well connected by games; no finite ratings: A, B won every game "
                                      "against the rest of the pool")}
        << QStringList{QStringLiteral(
               "Ordo précise : no finite ratings: A, B won every game against the rest of the pool")};
}

void TestOrdoRefusal::recognised()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, named);
    const OrdoRefusal refusal = fed(lines);
    QVERIFY(refusal.refused());
    QCOMPARE(refusal.message(), (QStringList{kNotConnected} + named + QStringList{kTryBayesElo}).join('\n'));
}

void TestOrdoRefusal::other_failures_are_not_a_refusal_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("real Ordo's league run")
        << fixture_text(QStringLiteral("ordo-console.txt")).split(QLatin1Char('\n'));
    QTest::newRow("bundled ordo, white advantage")
        << QStringList{QStringLiteral("ordo: no finite ratings: white won every game (try without -W)")};
    QTest::newRow("bundled ordo, output not written")
        << QStringList{QStringLiteral("ordo: cannot write /x/rating.txt: No such file or directory")};
    QTest::newRow("group lines alone") << QStringList{QStringLiteral("ordo: group 1 of 2: A, B")};
}

void TestOrdoRefusal::other_failures_are_not_a_refusal()
{
    QFETCH(QStringList, lines);
    QVERIFY(!fed(lines).refused());
}

void TestOrdoRefusal::in_the_current_language()
{
    const OrdoRefusal refusal =
        fed({QStringLiteral("ordo: not well connected by games; x"), QStringLiteral("ordo: group 1 of 2: A, B")});
    i18n::set_current_lang(QStringLiteral("de"));
    QCOMPARE(refusal.message(),
             QStringLiteral("Die Partien verbinden nicht alle Engines: Ordo lehnt es ab, sie gemeinsam zu bewerten.\n"
                            "Gruppe 1: A, B\nDer BayesElo-Modus bewertet solche Turniere."));
}

// A pool of thousands of separate groups: the bundled ordo lists ten and
// counts the rest, and the message stays as short.
void TestOrdoRefusal::many_groups_keep_a_few_lines()
{
    QStringList lines{QStringLiteral("ordo: not well connected by games; x")};
    for (int g = 1; g <= 12; ++g)
        lines.append(QStringLiteral("ordo: group %1 of 1500: E%1, F%1").arg(g));
    lines.append(QStringLiteral("ordo: and 1488 more groups"));
    const QStringList message = fed(lines).message().split('\n');
    QCOMPARE(message.size(), 13);
    QCOMPARE(message.at(10), QStringLiteral("Groupe 10 : E10, F10"));
    QCOMPARE(message.at(11), QStringLiteral("… et 1490 autres groupes"));
}

QTEST_GUILESS_MAIN(TestOrdoRefusal)
#include "test_ordo_refusal.moc"
