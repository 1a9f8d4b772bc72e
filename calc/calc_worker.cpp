/*
 * Decides whether a program is absent: first as a path, then, for a bare name only, through the
 * executable search.
 */
#include "calc/calc_worker.h"

#include "text/file_names.h"

#include <QFileInfo>
#include <QStandardPaths>

bool program_missing(const QString &program)
{
    if (program.isEmpty())
        return true;
    if (QFileInfo::exists(program))
        return false;
    const bool bare_name = !text::has_folder_part(program);
    return !bare_name || QStandardPaths::findExecutable(program).isEmpty();
}
