#include "calc/bayeselo_command.h"

#include "calc/ordo_command.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString bayeselo_script(const QString &pgn_name, const QString &anchor_name, int anchor_elo)
{
    QStringList lines{QStringLiteral("readpgn ") + pgn_name, QStringLiteral("elo"), QStringLiteral("mm"),
                      QStringLiteral("exactdist")};
    if (!anchor_name.isEmpty())
        lines << QStringLiteral("offset ") + QString::number(anchor_elo) + QLatin1Char(' ') + anchor_name;
    // los prints BayesElo's own likelihood of superiority after the table.
    lines << QStringLiteral("ratings") << QStringLiteral("los") << QStringLiteral("x") << QStringLiteral("x");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString copied_bayeselo_command(const QString &bayeselo, const QString &pgn, const QString &anchor_name,
                                int anchor_elo)
{
    // No script line can be this delimiter alone: each begins with a command.
    const QString end = QStringLiteral("QUORVEL_BAYESELO_SCRIPT");
    const QString copy = QLatin1String(COPIED_PGN_NAME);
    const QString pgn_path = QDir::cleanPath(QDir::current().absoluteFilePath(pgn));
    // noclobber (set -C): a file that happens to bear the copy's name is
    // neither overwritten nor removed; the command stops instead.
    return QStringLiteral("(cd ") + shell_quote(QFileInfo(pgn_path).absolutePath())
        + QStringLiteral(" && set -C && cat ") + shell_quote(pgn_path) + QStringLiteral(" > ") + copy
        + QStringLiteral(" || exit\n") + shell_quote(bayeselo) + QStringLiteral(" <<'") + end
        + QStringLiteral("'\n") + bayeselo_script(copy, anchor_name, anchor_elo) + end
        + QStringLiteral("\nstatus=$?\nrm -f ") + copy + QStringLiteral("\nexit \"$status\")");
}
