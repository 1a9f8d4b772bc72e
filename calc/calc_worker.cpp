#include "calc/calc_worker.h"

#include <QFileInfo>
#include <QStandardPaths>

bool program_missing(const QString &program)
{
    if (program.isEmpty())
        return true;
    if (QFileInfo::exists(program))
        return false;
    const bool bare_name = !program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\'));
    return !bare_name || QStandardPaths::findExecutable(program).isEmpty();
}
