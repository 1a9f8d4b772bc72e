#pragma once

#include "results/rating_list.h"

#include <QString>

#include <optional>

// The forms of a file chosen to be shown as a result.
enum class ResultFileForm {
    OrdoCsv,    // Ordo's CSV (-c)
    SavedCsv,   // this window's saved results, CSV form
    SavedText,  // this window's saved results, text form
    DataCsv,    // this window's data CSV, told by its exact English header
    Other,      // anything else: a rating list, or no result at all
};

// The form of a file's text, told by its first lines.
ResultFileForm result_file_form(const QString &text);

// A file chosen to be shown as a result, as a rating list text: Ordo's CSV
// (-c, with or without its ERROR column) and this window's own saved CSV and
// text forms, whatever language their header is in, are rewritten as one;
// any other text (Ordo's list, plain or with ERROR) is returned as it is.
QString result_file_as_rating_list(const QString &text);

// The source a saved table's error column names in its header (the window's
// saved CSV and text forms, in any language); nothing for other files and for
// a header that names none. A table of the model's errors is read back as a
// list with an ERROR column: this tells it from Ordo's simulations.
std::optional<ErrorSource> saved_error_source(const QString &text);

// True when a calculator may write its rating list over a file holding
// `text`: an empty text, or a rating list a calculator wrote (its header, or
// a row the reader takes). Saved results, Ordo's CSV and any other text are
// someone's file that a run must not replace.
bool is_calculator_rating_list(const QString &text);
