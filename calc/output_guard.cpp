#include "calc/output_guard.h"

#include "calc/ordo_command.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

bool same_file(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (a.isEmpty() || b.isEmpty() || !fa.exists() || !fb.exists())
        return false;
    if (fa.canonicalFilePath() == fb.canonicalFilePath())
        return true;
#ifdef Q_OS_UNIX
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    return false;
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
    case OutputClash::None:
        break;
    }
    return "";
}
