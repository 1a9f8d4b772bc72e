#include "calc/bayeselo_command.h"

#include "calc/ordo_command.h"
#include "text/file_names.h"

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
    // Trimmed here, for the run and the copied command alike: "offset ELO"
    // followed by blanks alone would move the average instead.
    const QString anchor = anchor_name.trimmed();
    if (!anchor.isEmpty())
        lines << QStringLiteral("offset ") + QString::number(anchor_elo) + QLatin1Char(' ') + anchor;
    // los prints BayesElo's own likelihood of superiority after the table.
    lines << QStringLiteral("ratings") << QStringLiteral("los") << QStringLiteral("x") << QStringLiteral("x");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {

// BayesElo on `copies` with the script as a here-document whose delimiter is
// quoted (nothing in it is expanded), then the copies removed and BayesElo's
// exit code given back; closes the subshell the caller opened.
QString script_run_and_cleanup(const QString &bayeselo, const QStringList &copies, const QString &anchor_name,
                               int anchor_elo)
{
    // No script line can be this delimiter alone: each begins with a command.
    const QString end = QStringLiteral("QUORVEL_BAYESELO_SCRIPT");
    return shell_quote(bayeselo) + QStringLiteral(" <<'") + end + QStringLiteral("'\n")
        + bayeselo_script(copies, anchor_name, anchor_elo) + end + QStringLiteral("\nstatus=$?\nrm -f ")
        + copies.join(QLatin1Char(' ')) + QStringLiteral("\nexit \"$status\")");
}

}  // namespace

QString copied_bayeselo_command(const QString &bayeselo, const QString &pgn, const QString &anchor_name,
                                int anchor_elo)
{
    const QString copy = QLatin1String(COPIED_PGN_NAME);
    const QString pgn_path = text::clean_absolute_path(pgn);
    // noclobber (set -C): a file that happens to bear the copy's name is
    // neither overwritten nor removed; the command stops instead.
    return QStringLiteral("(cd ") + shell_quote(QFileInfo(pgn_path).absolutePath())
        + QStringLiteral(" && set -C && cat ") + shell_quote(pgn_path) + QStringLiteral(" > ") + copy
        + QStringLiteral(" || exit\n") + script_run_and_cleanup(bayeselo, {copy}, anchor_name, anchor_elo);
}

QString copied_bayeselo_command(const QString &bayeselo, const QStringList &pgns, const QString &anchor_name,
                                int anchor_elo)
{
    if (pgns.size() < 2)
        return copied_bayeselo_command(bayeselo, pgns.value(0), anchor_name, anchor_elo);
    const QString first = text::clean_absolute_path(pgns.first());
    QString command = QStringLiteral("(cd ") + shell_quote(QFileInfo(first).absolutePath())
        + QStringLiteral(" && set -C || exit\n");
    QStringList copies;
    for (qsizetype i = 0; i < pgns.size(); ++i) {
        const QString copy = QStringLiteral("be_tmp_copied_") + QString::number(i + 1) + QStringLiteral(".pgn");
        const QString path = text::clean_absolute_path(pgns.at(i));
        // Only the copies made so far go when one fails: a file that bore
        // the failed copy's name is the user's.
        command += QStringLiteral("cat ") + shell_quote(path) + QStringLiteral(" > ") + copy + QStringLiteral(" || { ")
            + (copies.isEmpty() ? QString() : QStringLiteral("rm -f ") + copies.join(QLatin1Char(' ')) + QStringLiteral("; "))
            + QStringLiteral("exit 1; }\n");
        copies << copy;
    }
    return command + script_run_and_cleanup(bayeselo, copies, anchor_name, anchor_elo);
}
