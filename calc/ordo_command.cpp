/*
 * Builds the argument list of an Ordo run, creates the temporary files beside its output and
 * renders the same list as text for a shell. Temporary names come from the output path and a
 * TempForm, so the creating functions, the fixed names of the copied command and the is_temp_
 * tests follow one pattern. The create functions all end in create_beside_output and differ in
 * name parts and content. copied_ordo_command relies on the flags build_ordo_cmd puts in the list,
 * since it finds the matrix file by its -C.
 */
#include "calc/ordo_command.h"

#include "anchors/anchors_file.h"
#include "text/file_names.h"
#include "text/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <initializer_list>

namespace {

QString replace_txt_end(const QString &out_txt, const QString &replacement)
{
    const QString txt = QStringLiteral(".txt");
    // With ".csv", "games.txt" becomes "games.csv", while "games.TXT" keeps its ending and becomes
    // "games.TXT.csv".
    if (out_txt.endsWith(txt, Qt::CaseSensitive))
        return out_txt.left(out_txt.size() - txt.size()) + replacement;
    return out_txt + replacement;
}

// A temporary file beside the output: "<out>_<stem>_tmp.<ext>" in the copied
// command, "<out>_<stem>_tmp_<generated>.<ext>" in a run, so that a run
// never meets a file a pasted command left.
struct TempForm {
    // Goes into temp_name_pattern unescaped, so it must hold no character with a meaning in a
    // regular expression.
    const char *stem;
    const char *ext;
};
constexpr TempForm kAnchorsTemp{"anchors", "csv"};
constexpr TempForm kCfsTemp{"cfs", "csv"};
// Must keep the same ending as kNamesTemp, because is_temp_games_name tests both with one pattern.
constexpr TempForm kPgnListTemp{"pgn_list", "txt"};
constexpr TempForm kNamesTemp{"engines", "txt"};

// Only builds a name and creates nothing. The same output gives the same name each time: "r.txt"
// with kCfsTemp gives "r_cfs_tmp.csv".
QString copied_temp_path(const QString &out_txt, const TempForm &form)
{
    return replace_txt_end(out_txt,
                           QStringLiteral("_%1_tmp.%2").arg(QLatin1String(form.stem), QLatin1String(form.ext)));
}

// Either form of the name, for any of `forms`, which share their ending.
QRegularExpression temp_name_pattern(std::initializer_list<TempForm> forms)
{
    QStringList stems;
    for (const TempForm &form : forms)
        stems << QLatin1String(form.stem);
    // The optional group has to cover what text::random_name_part generates, or the files of a run
    // would go unrecognised. The ending is taken from the first form alone. Only the end is
    // anchored, so any output name may come before it.
    return QRegularExpression(QStringLiteral("_(%1)_tmp(_[a-z0-9]{8})?\\.%2$")
                                  .arg(stems.join(QLatin1Char('|')), QLatin1String(forms.begin()->ext)));
}

bool has_temp_name(const QString &path, const QRegularExpression &pattern)
{
    // The folders are cut off first, so that only the file's own name decides.
    return pattern.match(QFileInfo(path).fileName()).hasMatch();
}

}  // namespace

QString csv_output_path(const QString &out_txt)
{
    return replace_txt_end(out_txt, QStringLiteral(".csv"));
}

QString temp_anchors_path(const QString &out_txt)
{
    return copied_temp_path(out_txt, kAnchorsTemp);
}

QString temp_cfs_path(const QString &out_txt)
{
    return copied_temp_path(out_txt, kCfsTemp);
}

bool is_temp_anchors_name(const QString &path)
{
    // Static, so the pattern is compiled once, at the first call.
    static const QRegularExpression pattern = temp_name_pattern({kAnchorsTemp});
    return has_temp_name(path, pattern);
}

bool is_temp_cfs_name(const QString &path)
{
    static const QRegularExpression pattern = temp_name_pattern({kCfsTemp});
    return has_temp_name(path, pattern);
}

QStringList build_ordo_cmd(const QString &ordo, const QString &pgn, bool white_advantage,
                           const QString &out_txt, const QString &csv,
                           const QString &anchors_path, const std::optional<Anchor> &single_anchor,
                           bool simulations, const QString &cfs_path, const OrdoGames &games)
{
    // The program comes first: OrdoWorker starts element 0 and passes the rest as arguments.
    // Elements stay unquoted here, since no shell reads them in a run.
    QStringList cmd{ordo};
    if (white_advantage)
        cmd << QStringLiteral("-W");
    if (simulations)
        cmd << QStringLiteral("-s") << QStringLiteral("1000");
    // A single anchor takes precedence: `anchors_path` is then left out even when it is given.
    if (single_anchor)
        cmd << QStringLiteral("-A") << single_anchor->name << QStringLiteral("-a")
            << QString::number(single_anchor->elo);
    else if (!anchors_path.isEmpty())
        cmd << QStringLiteral("-m") << anchors_path;
    // With a list, `pgn` is ignored.
    if (games.pgn_list.isEmpty())
        cmd << QStringLiteral("-p") << pgn;
    else
        cmd << QStringLiteral("-P") << games.pgn_list;
    if (!games.aliases.isEmpty())
        cmd << QStringLiteral("-Y") << games.aliases;
    // `only_names` matters only when there is a names file.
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

// Serves both the file of a run and the printf line of the copied command, which keeps their
// anchors alike.
QByteArray temp_anchors_text(const QList<Anchor> &anchors)
{
    QString text;
    for (const Anchor &a : anchors)
        text += anchor_line(a, QLatin1String(",")) + QLatin1Char('\n');
    return text.toUtf8();
}

namespace {

// Creates a new file "<out>" + infix + "<generated>" + suffix beside the
// output (never an existing file, never one of `avoid`) holding `content`.
// On failure nothing is left behind.
bool create_beside_output(const QString &out_txt, const QString &infix, const QString &suffix,
                          const QByteArray &content, const QStringList &avoid, QString *path, QString *error)
{
    // Compared as clean absolute paths, so that two spellings of one file count as the same.
    QStringList taken;
    for (const QString &p : avoid)
        taken.append(text::clean_absolute_path(p));
    QFile file;
    // Each round draws a new random part. The loop has no condition of its own: it ends when a
    // file opens or when the failure branch returns.
    for (int attempt = 0;; ++attempt) {
        file.setFileName(replace_txt_end(out_txt, infix + text::random_name_part() + suffix));
        if (taken.contains(text::clean_absolute_path(file.fileName())) && attempt < 100)
            continue;
        // NewOnly: a file that happens to bear the name is never truncated.
        // Unbuffered, so that a short write is asked again and the system says
        // why it stopped.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        // An open that fails with no file there is not a name clash, and another name would not
        // help, so it ends at once. A clash is tried again, up to attempt 100.
        if (!file.exists() || attempt >= 100) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    // The error text is taken before remove(), which resets the file's error state.
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        file.remove();
        return false;
    };
    if (!write_all(file, content))
        return fail();
    // Closing can fail as well, so the error is looked at once more before the name is handed out.
    // `path` is set only on success and must not be null, whereas `error` may be.
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail();
    *path = file.fileName();
    return true;
}

// Puts the generated part between stem and ending: "r.txt" with kAnchorsTemp gives
// "r_anchors_tmp_", the random part, then ".csv".
bool create_temp(const QString &out_txt, const TempForm &form, const QByteArray &content, const QStringList &avoid,
                 QString *path, QString *error)
{
    return create_beside_output(out_txt, QStringLiteral("_%1_tmp_").arg(QLatin1String(form.stem)),
                                QLatin1Char('.') + QLatin1String(form.ext), content, avoid, path, error);
}

}  // namespace

bool create_temp_anchors_file(const QString &out_txt, const QList<Anchor> &anchors, const QStringList &avoid,
                              QString *path, QString *error)
{
    return create_temp(out_txt, kAnchorsTemp, temp_anchors_text(anchors), avoid, path, error);
}

// The caller picks the name parts here, so the is_temp_ tests know the file only if those parts
// follow a TempForm.
bool create_temp_text_file(const QString &out_txt, const QString &infix, const QString &suffix,
                           const QByteArray &content, const QStringList &avoid, QString *path, QString *error)
{
    return create_beside_output(out_txt, infix, suffix, content, avoid, path, error);
}

bool create_temp_pgn_list_file(const QString &out_txt, const QByteArray &content, const QStringList &avoid,
                               QString *path, QString *error)
{
    return create_temp(out_txt, kPgnListTemp, content, avoid, path, error);
}

bool create_temp_names_file(const QString &out_txt, const QByteArray &content, const QStringList &avoid,
                            QString *path, QString *error)
{
    return create_temp(out_txt, kNamesTemp, content, avoid, path, error);
}

QString temp_pgn_list_path(const QString &out_txt)
{
    return copied_temp_path(out_txt, kPgnListTemp);
}

QString temp_names_path(const QString &out_txt)
{
    return copied_temp_path(out_txt, kNamesTemp);
}

bool is_temp_games_name(const QString &path)
{
    static const QRegularExpression pattern = temp_name_pattern({kPgnListTemp, kNamesTemp});
    return has_temp_name(path, pattern);
}

bool create_temp_cfs_file(const QString &out_txt, const QStringList &avoid, QString *path, QString *error)
{
    // Empty content still creates the file, which holds the name until Ordo writes there.
    return create_temp(out_txt, kCfsTemp, QByteArray(), avoid, path, error);
}

QString shell_quote(const QString &text)
{
    // An empty text does not match, so it becomes '' and remains a word of its own instead of
    // vanishing from the command.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+:,./-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    QString inner = text;
    // Closes the quotes, adds an escaped quote and opens them again: don't becomes 'don'\''t'.
    inner.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

namespace {

// printf '%s\n' prints its arguments as they are: no backslash or percent
// sign in a line (a path, an engine's name) is interpreted.
QString printf_lines(const QByteArray &content, const QString &path)
{
    QStringList write{QStringLiteral("printf '%s\\n'")};
    // The piece after the last LF is empty and is skipped, or the file would gain a blank line.
    // One format is enough for many lines, as printf repeats it for each argument.
    const QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        write.append(shell_quote(line));
    // The > stays unquoted, because the shell must read it as a redirection.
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
    // Writing lines gather in `before` and removals are appended to `text`, so the result reads:
    // write each file, run Ordo, remove each file.
    for (const WrittenText &file : written) {
        before += printf_lines(file.content, file.path);
        // The -- keeps a path that begins with a dash from being read as an option.
        text += QStringLiteral("\nrm -f -- ") + shell_quote(file.path);
    }
    text = before + text;
    // Like a run, the pasted command leaves no matrix file behind.
    const qsizetype cfs = cmd.indexOf(QStringLiteral("-C"), 1);
    // The search starts at 1 to pass over the program, and a -C without a path after it is
    // ignored.
    if (cfs > 0 && cfs + 1 < cmd.size())
        text += QStringLiteral("\nrm -f -- ") + shell_quote(cmd.at(cfs + 1));
    if (anchors_path.isEmpty() || anchors.isEmpty())
        return text;
    // The anchors file is written ahead of everything else, as Ordo reads it through -m.
    return printf_lines(temp_anchors_text(anchors), anchors_path) + text;
}
