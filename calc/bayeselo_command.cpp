#include "calc/bayeselo_command.h"

#include "calc/ordo_command.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString bayeselo_script(const QString &pgn_name, const QString &anchor_name, int anchor_elo)
{
    return bayeselo_script(QStringList{pgn_name}, anchor_name, anchor_elo);
}

QString bayeselo_script(const QStringList &pgn_names, const QString &anchor_name, int anchor_elo)
{
    QStringList lines;
    for (const QString &name : pgn_names)
        lines << QStringLiteral("readpgn ") + name;
    lines << QStringLiteral("elo") << QStringLiteral("mm") << QStringLiteral("exactdist");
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

QString copied_bayeselo_command(const QString &bayeselo, const QStringList &pgns, const QString &anchor_name,
                                int anchor_elo)
{
    if (pgns.size() < 2)
        return copied_bayeselo_command(bayeselo, pgns.value(0), anchor_name, anchor_elo);
    const QString end = QStringLiteral("QUORVEL_BAYESELO_SCRIPT");
    const QString first = QDir::cleanPath(QDir::current().absoluteFilePath(pgns.first()));
    QString text = QStringLiteral("(cd ") + shell_quote(QFileInfo(first).absolutePath())
        + QStringLiteral(" && set -C || exit\n");
    QStringList copies;
    for (qsizetype i = 0; i < pgns.size(); ++i) {
        const QString copy = QStringLiteral("be_tmp_copied_") + QString::number(i + 1) + QStringLiteral(".pgn");
        const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(pgns.at(i)));
        // Only the copies made so far go when one fails: a file that bore
        // the failed copy's name is the user's.
        text += QStringLiteral("cat ") + shell_quote(path) + QStringLiteral(" > ") + copy + QStringLiteral(" || { ")
            + (copies.isEmpty() ? QString() : QStringLiteral("rm -f ") + copies.join(QLatin1Char(' ')) + QStringLiteral("; "))
            + QStringLiteral("exit 1; }\n");
        copies << copy;
    }
    return text + shell_quote(bayeselo) + QStringLiteral(" <<'") + end + QStringLiteral("'\n")
        + bayeselo_script(copies, anchor_name, anchor_elo) + end + QStringLiteral("\nstatus=$?\nrm -f ")
        + copies.join(QLatin1Char(' ')) + QStringLiteral("\nexit \"$status\")");
}
