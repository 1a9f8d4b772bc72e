#include "calc/ordo_command.h"

#include "anchors/anchors_file.h"
#include "text/file_names.h"
#include "text/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString replace_txt_end(const QString &out_txt, const QString &replacement)
{
    const QString txt = QStringLiteral(".txt");
    if (out_txt.endsWith(txt, Qt::CaseSensitive))
        return out_txt.left(out_txt.size() - txt.size()) + replacement;
    return out_txt + replacement;
}

QString absolute(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

}  // namespace

QString csv_output_path(const QString &out_txt)
{
    return replace_txt_end(out_txt, QStringLiteral(".csv"));
}

QString temp_anchors_path(const QString &out_txt)
{
    return replace_txt_end(out_txt, QStringLiteral("_anchors_tmp.csv"));
}

QString temp_cfs_path(const QString &out_txt)
{
    return replace_txt_end(out_txt, QStringLiteral("_cfs_tmp.csv"));
}

bool is_temp_anchors_name(const QString &path)
{
    static const QRegularExpression name(QStringLiteral("_anchors_tmp(_[a-z0-9]{8})?\\.csv$"));
    return name.match(QFileInfo(path).fileName()).hasMatch();
}

bool is_temp_cfs_name(const QString &path)
{
    static const QRegularExpression name(QStringLiteral("_cfs_tmp(_[a-z0-9]{8})?\\.csv$"));
    return name.match(QFileInfo(path).fileName()).hasMatch();
}

QStringList build_ordo_cmd(const QString &ordo, const QString &pgn, bool white_advantage,
                           const QString &out_txt, const QString &csv,
                           const QString &anchors_path, const std::optional<Anchor> &single_anchor,
                           bool simulations, const QString &cfs_path, const OrdoGames &games)
{
    QStringList cmd{ordo};
    if (white_advantage)
        cmd << QStringLiteral("-W");
    if (simulations)
        cmd << QStringLiteral("-s") << QStringLiteral("1000");
    if (single_anchor)
        cmd << QStringLiteral("-A") << single_anchor->name << QStringLiteral("-a")
            << QString::number(single_anchor->elo);
    else if (!anchors_path.isEmpty())
        cmd << QStringLiteral("-m") << anchors_path;
    if (games.pgn_list.isEmpty())
        cmd << QStringLiteral("-p") << pgn;
    else
        cmd << QStringLiteral("-P") << games.pgn_list;
    if (!games.aliases.isEmpty())
        cmd << QStringLiteral("-Y") << games.aliases;
    if (!games.names.isEmpty())
        cmd << (games.only_names ? QStringLiteral("-i") : QStringLiteral("-x")) << games.names;
    if (games.min_games > 0)
        cmd << QStringLiteral("-t") << QString::number(games.min_games);
    cmd << QStringLiteral("-o") << out_txt << QStringLiteral("-c") << csv;
    // The matrix comes from the simulations: without them there is none.
    if (simulations && !cfs_path.isEmpty())
        cmd << QStringLiteral("-C") << cfs_path;
    return cmd;
}

QByteArray temp_anchors_text(const QList<Anchor> &anchors)
{
    QString text;
    for (const Anchor &a : anchors)
        text += anchor_line(a, QLatin1String(",")) + QLatin1Char('\n');
    return text.toUtf8();
}

namespace {

// Creates a new file "<out>" + infix + "<generated>.csv" beside the output
// (never an existing file, never one of `avoid`) holding `content`. On
// failure nothing is left behind.
bool create_beside_output(const QString &out_txt, const QString &infix, const QByteArray &content,
                          const QStringList &avoid, QString *path, QString *error,
                          const QString &suffix = QStringLiteral(".csv"))
{
    QStringList taken;
    for (const QString &p : avoid)
        taken.append(absolute(p));
    QFile file;
    for (int attempt = 0;; ++attempt) {
        file.setFileName(replace_txt_end(out_txt, infix + text::random_name_part() + suffix));
        if (taken.contains(absolute(file.fileName())) && attempt < 100)
            continue;
        // NewOnly: a file that happens to bear the name is never truncated.
        // Unbuffered, so that a short write is asked again and the system says
        // why it stopped.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (!file.exists() || attempt >= 100) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        file.remove();
        return false;
    };
    if (!write_all(file, content))
        return fail();
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail();
    *path = file.fileName();
    return true;
}

}  // namespace

bool create_temp_anchors_file(const QString &out_txt, const QList<Anchor> &anchors, const QStringList &avoid,
                              QString *path, QString *error)
{
    return create_beside_output(out_txt, QStringLiteral("_anchors_tmp_"), temp_anchors_text(anchors), avoid, path,
                                error);
}

bool create_temp_text_file(const QString &out_txt, const QString &infix, const QString &suffix,
                           const QByteArray &content, const QStringList &avoid, QString *path, QString *error)
{
    return create_beside_output(out_txt, infix, content, avoid, path, error, suffix);
}

QString temp_pgn_list_path(const QString &out_txt)
{
    return replace_txt_end(out_txt, QStringLiteral("_pgn_list_tmp.txt"));
}

QString temp_names_path(const QString &out_txt)
{
    return replace_txt_end(out_txt, QStringLiteral("_engines_tmp.txt"));
}

bool is_temp_games_name(const QString &path)
{
    static const QRegularExpression name(QStringLiteral("_(pgn_list|engines)_tmp(_[a-z0-9]{8})?\\.txt$"));
    return name.match(QFileInfo(path).fileName()).hasMatch();
}

bool create_temp_cfs_file(const QString &out_txt, const QStringList &avoid, QString *path, QString *error)
{
    return create_beside_output(out_txt, QStringLiteral("_cfs_tmp_"), QByteArray(), avoid, path, error);
}

QString shell_quote(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+:,./-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    QString inner = text;
    inner.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

namespace {

// printf '%s\n' prints its arguments as they are: no backslash or percent
// sign in a line is interpreted.
QString printf_lines(const QByteArray &content, const QString &path)
{
    QStringList write{QStringLiteral("printf '%s\\n'")};
    const QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        write.append(shell_quote(line));
    write << QStringLiteral(">") << shell_quote(path);
    return write.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

}  // namespace

QString copied_ordo_command(const QStringList &cmd, const QString &anchors_path, const QList<Anchor> &anchors,
                            const QList<WrittenText> &written)
{
    QStringList words;
    for (const QString &element : cmd)
        words.append(shell_quote(element));
    QString text = words.join(QLatin1Char(' '));
    QString before;
    for (const WrittenText &file : written) {
        before += printf_lines(file.content, file.path);
        text += QStringLiteral("\nrm -f -- ") + shell_quote(file.path);
    }
    text = before + text;
    // Like a run, the pasted command leaves no matrix file behind.
    const qsizetype cfs = cmd.indexOf(QStringLiteral("-C"), 1);
    if (cfs > 0 && cfs + 1 < cmd.size())
        text += QStringLiteral("\nrm -f -- ") + shell_quote(cmd.at(cfs + 1));
    if (anchors_path.isEmpty() || anchors.isEmpty())
        return text;
    // printf '%s\n' prints its arguments as they are: no backslash or percent
    // sign in a name is interpreted.
    QStringList write{QStringLiteral("printf '%s\\n'")};
    const QStringList lines = QString::fromUtf8(temp_anchors_text(anchors)).split(QLatin1Char('\n'),
                                                                                  Qt::SkipEmptyParts);
    for (const QString &line : lines)
        write.append(shell_quote(line));
    write << QStringLiteral(">") << shell_quote(anchors_path);
    return write.join(QLatin1Char(' ')) + QLatin1Char('\n') + text;
}
