/*
 * Compares each path a run is to write with the PGN and the calculator, then judges by name and by
 * content whether what is there may be replaced. check_output_paths works in three stages, from
 * identity to names to contents, and returns at the first clash, so a caller learns of one at a
 * time. output_clash_key turns that clash into a catalogue key. Nothing is kept between calls, so
 * an answer holds only for the disk as it was then.
 */
#include "calc/output_guard.h"

#include "calc/ordo_command.h"
#include "results/result_file.h"
#include "text/text_file.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Both files must exist, so an output path that is still free matches neither the PGN nor the
// calculator.
bool same_file(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (a.isEmpty() || b.isEmpty() || !fa.exists() || !fb.exists())
        return false;
    if (fa.canonicalFilePath() == fb.canonicalFilePath())
        return true;
#ifdef Q_OS_UNIX
    // Hard links keep different canonical paths but share device and inode, which only stat shows.
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    return false;
}

// Enough for the header and first rows of any calculator's list, and for the
// first lines that tell saved results and Ordo's CSV.
constexpr qint64 HEAD_BYTES = 1 << 20;

// The start of the file at path; nothing when there is no file to judge. A
// file that cannot be read is left to the run, which reports what it meets.
std::optional<QString> existing_head(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    TextRead read = read_text_file(path, HEAD_BYTES);
    if (!read.ok)
        return std::nullopt;
    return std::move(read.text);
}

}  // namespace

OutputCheck check_output_paths(const QStringList &written, const QString &pgn, const QString &calculator)
{
    for (const QString &path : written) {
        if (QFileInfo(path).isDir())
            return {OutputClash::Folder, path};
        if (same_file(path, pgn))
            return {OutputClash::Pgn, path};
        if (same_file(path, calculator))
            return {OutputClash::Calculator, path};
    }
    if (!written.isEmpty() && is_temp_anchors_name(written.first()))
        return {OutputClash::AnchorsFile, written.first()};
    if (!written.isEmpty() && is_temp_cfs_name(written.first()))
        return {OutputClash::MatrixFile, written.first()};
    // The position decides the test: index 0 must hold a rating list, a later index Ordo's CSV. No
    // head, or one of blanks only, passes.
    for (qsizetype i = 0; i < written.size(); ++i) {
        const std::optional<QString> head = existing_head(written[i]);
        if (!head || head->trimmed().isEmpty())
            continue;
        if (i == 0 && !is_calculator_rating_list(*head))
            return {OutputClash::NotRatingList, written[i]};
        if (i > 0 && result_file_form(*head) != ResultFileForm::OrdoCsv)
            return {OutputClash::NotOrdoCsv, written[i]};
    }
    return {};
}

const char *output_clash_key(OutputClash clash)
{
    switch (clash) {
    case OutputClash::Folder:
        return "dlg_out_is_folder_d";
    case OutputClash::Pgn:
        return "dlg_out_is_pgn_d";
    case OutputClash::Calculator:
        return "dlg_out_is_calc_d";
    case OutputClash::AnchorsFile:
        return "dlg_out_is_tmp_d";
    case OutputClash::MatrixFile:
        return "dlg_out_is_cfs_d";
    case OutputClash::NotRatingList:
        return "dlg_out_not_list_d";
    case OutputClash::NotOrdoCsv:
        return "dlg_out_not_csv_d";
    // Without a default label, compilers can warn when a new clash has no case here.
    case OutputClash::None:
        break;
    }
    return "";
}
