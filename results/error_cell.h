#pragma once

#include "results/rating_list.h"

#include <QString>

// The "±" cell of the results table: what it shows for each kind of error,
// how it sorts, and how a saved table's cell is read back.
struct ErrorCell {
    enum Kind { None, Symmetric, Margins, Anchor, Bad } kind = Bad;
    double plus = 0.0;
    double minus = 0.0;
};

// The cell of an entry whose errors come from `source`: an anchor has none
// to show, else the calculator's own or the model's 95 % bound, else "—".
ErrorCell entry_error_cell(const RatingEntry &e, ErrorSource source);

// "±x.x", "+a / −b", "—", or the anchor's word in the current language.
QString error_cell_text(const ErrorCell &cell);

// Margins sort by their mean; no estimate and an anchor, being no number,
// sort after every number.
double error_cell_sort_value(const ErrorCell &cell);

// A shown cell read back: every form above, the anchor's word in any
// language, and the margins as the CSV form writes them.
ErrorCell read_error_cell(const QString &text);

// The cell as the CSV form writes it: margins go between brackets, which no
// spreadsheet takes for a formula, where their leading '+' would be one.
QString error_cell_csv_text(const QString &shown);
