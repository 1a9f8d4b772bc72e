#pragma once

#include "support/calc_scene.h"
#include "support/files.h"
#include "support/os_state.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTest>

// The bundled ordo's row needs QUORVEL_BUILT_ORDO, its path, from the build of
// the test that includes this header.

// An Ordo that cannot write its output: the stand-in ending with 0 (it says
// it succeeded) or with 1 (a real Ordo's code for every failure), or, given
// code -1, the bundled ordo (5, and the reason on its standard error).
inline QList<QPair<const char *, int>> ordo_unwritten_calculators()
{
    QList<QPair<const char *, int>> rows{{"exit 0", 0}, {"exit 1", 1}};
#ifdef QUORVEL_BUILT_ORDO
    rows.append({"bundled ordo", -1});
#endif
    return rows;
}

inline void add_ordo_unwritten_rows()
{
    QTest::addColumn<int>("code");
    for (const auto &[calculator, code] : ordo_unwritten_calculators())
        QTest::newRow(calculator) << code;
}

inline bool set_up_ordo_unwritten(CalcScene &s, int code)
{
    if (code >= 0)
        return set_up(s, QStringLiteral("ordo"),
                      {QStringLiteral("print ran"), QStringLiteral("touch_output new"),
                       QStringLiteral("exit ") + QString::number(code)},
                      Rating::Kept);
#ifdef QUORVEL_BUILT_ORDO
    // The bundled ordo rates real games: the two-engine game has no finite ratings.
    if (!set_up(s, QStringLiteral("ordo"), {}, Rating::Kept, read_bytes(fixture_path("league.pgn"))))
        return false;
    s.w()._fle.value("ordo")->setText(QStringLiteral(QUORVEL_BUILT_ORDO));
    return true;
#else
    return false;
#endif
}

// What the user sees when Ordo could not write `target` (the system's
// `error`): the bundled ordo's code in a box, its reason in the console; for
// the others the empty result, Ordo's 1 named.
inline void check_ordo_unwritten(CalcScene &s, int code, const QString &target, int error)
{
    RereRIR &w = s.w();
    if (code < 0) {
        QString text;
        check_error_shown(s, QStringLiteral("ordo"), &text);
        QCOMPARE(text, QStringLiteral("Ordo a retourné le code 5"));
        const QString reason = QStringLiteral("ordo: cannot write ") + target + QStringLiteral(": ")
                               + system_text(error);
        QVERIFY2(w.console->toPlainText().contains(reason + QStringLiteral("\n\n[ERREUR] ") + text),
                 qPrintable(w.console->toPlainText()));
        return;
    }
    QString expected = QStringLiteral("ran\n") + ORDO_EMPTY_LINE;
    if (code == 1)
        expected += QStringLiteral("\n[Ordo] Ordo a terminé avec le code 1 sans classement utilisable.");
    QCOMPARE(w.console->toPlainText(), expected);
    QCOMPARE(w.status->currentMessage(), ORDO_EMPTY_STATUS);
    QVERIFY(s.fx.dialogs->boxes.isEmpty());
}
