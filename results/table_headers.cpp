#include "results/table_headers.h"

#include "i18n/catalogue.h"

QStringList results_table_headers()
{
    return {QStringLiteral("#"), i18n::tr("col_engine"), QStringLiteral("Elo"), QStringLiteral("±"),
            i18n::tr("col_points"), i18n::tr("col_games"), QStringLiteral("%")};
}
