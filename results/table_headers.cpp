/*
 * Words the results table's headers and reads an error header back into its source. Both
 * directions share one table of translation keys, so a header written in one language is
 * recognised in another.
 */
#include "results/table_headers.h"

#include "i18n/catalogue.h"

namespace {

const char *error_header_key(ErrorSource errors)
{
    switch (errors) {
    case ErrorSource::Simulation:
        return "col_error_sim";
    case ErrorSource::Margins:
        return "col_error_margins";
    case ErrorSource::Model:
        return "col_error_model";
    case ErrorSource::None:
        break;
    }
    // Reached for None, and for a value outside the enumeration.
    return "col_error_none";
}

}  // namespace

QString error_column_header(ErrorSource errors)
{
    return i18n::tr(QLatin1String(error_header_key(errors)));
}

QStringList results_table_headers(ErrorSource errors)
{
    return {QStringLiteral("#"), i18n::tr("col_engine"), QStringLiteral("Elo"), error_column_header(errors),
            i18n::tr("col_points"), i18n::tr("col_games"), QStringLiteral("%")};
}

std::optional<ErrorSource> error_source_of_header(const QString &header)
{
    const QString t = header.trimmed();
    // None is left out, since its header names no source.
    for (ErrorSource source : {ErrorSource::Simulation, ErrorSource::Margins, ErrorSource::Model}) {
        const QString key = QLatin1String(error_header_key(source));
        for (const QString &code : i18n::language_codes()) {
            // The match is exact apart from outer blanks, so rewording a translation stops older
            // saved headers from being recognised.
            if (t == i18n::lookup(i18n::LANGS(), code, key))
                return source;
        }
    }
    return std::nullopt;
}
