/*
 * Runs external programs for tests and turns their text output into typed rows. A test gets output
 * from run_tool or read_text and passes it to a parser, which splits it at newlines and matches a
 * pattern against each line. Headings, blank lines and other text that fail the pattern are
 * skipped, so unrecognised input gives an empty list. The functions share no mutable state and can
 * be called in any order.
 */
#include "tool_runner.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

ToolRun run_tool(const QString &program, const QStringList &args, const QByteArray &input, const QString &folder)
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, args);
    ToolRun run;
    // A program that cannot start leaves the defaults: finished false, code -1 and no output.
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    // Closing the channel signals end of input, without which a program that reads to the end
    // would wait until the timeout.
    process.closeWriteChannel();
    // A non-zero exit code still counts as finished; a crash or a run over 60 seconds does not.
    run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    run.code = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QList<ListRow> rows_in_ordo_layout(const QString &text)
{
    // Exactly four numbers must follow the colon: "1 Foo 2.1 : 3100.5 45.0 62 73" gives the name
    // "Foo 2.1", while a row with an extra error column is skipped.
    static const QRegularExpression row(QStringLiteral(
        "^\\s*\\d+\\s+(.+?)\\s*:\\s*(-?[\\d.]+)\\s+([\\d.]+)\\s+(\\d+)\\s+(\\d+)\\s*$"));
    QList<ListRow> rows;
    for (const QString &line : text.split('\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            rows.append({m.captured(1), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toInt(),
                         m.captured(5).toInt()});
    }
    return rows;
}

QList<TableRow> parse_ratings_table(const QString &text)
{
    // The last two decimals before the final number are matched but not captured, so group 12 is
    // the closing integer. The line must end in a space.
    static const QRegularExpression row(QStringLiteral(
        "^\\s*\\d+ (.+?)\\s+(-?\\d+)\\s+([\\d.]+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+([\\d.]+)\\s+([\\d.]+)"
        "\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+[\\d.]+\\s+[\\d.]+\\s+(-?\\d+) $"));
    QList<TableRow> rows;
    for (const QString &line : text.split('\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (!m.hasMatch())
            continue;
        TableRow r;
        r.name = m.captured(1);
        r.elo = m.captured(2).toInt();
        r.delta = m.captured(3).toDouble();
        r.plus = m.captured(4).toInt();
        r.minus = m.captured(5).toInt();
        r.games = m.captured(6).toInt();
        r.points = m.captured(7).toDouble();
        r.score = m.captured(8).toDouble();
        r.wins = m.captured(9).toInt();
        r.losses = m.captured(10).toInt();
        r.draws = m.captured(11).toInt();
        r.oppo = m.captured(12).toInt();
        rows.append(r);
    }
    return rows;
}

QList<std::pair<QString, double>> parse_true_ratings(const QString &text)
{
    // The greedy name group runs to the last quote that fits, so names may contain quotes and
    // commas.
    static const QRegularExpression line_re(QStringLiteral("^\"(.+)\", (-?\\d+)$"));
    QList<std::pair<QString, double>> list;
    for (const QString &line : text.split('\n')) {
        const QRegularExpressionMatch m = line_re.match(line);
        if (m.hasMatch())
            list.append({m.captured(1), m.captured(2).toDouble()});
    }
    return list;
}

QString read_text(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void write_text(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}
