#pragma once

#include <QString>

// The files panel's path rows: building them, re-wording them, showing the
// BayesElo row and remembering the paths all read this one table.
struct PathRow {
    const char *key;          // the field's key in the window's path fields
    const char *label_key;    // catalogue key of the row's label
    const char *filter_key;   // catalogue key of the chooser's file filter (see path_row_filter_key)
    const char *setting_key;  // where the path is remembered
    const char *by_user_key;  // where "the user set it" is remembered; null for a path that is never derived
    bool save;                // a file the run writes: save chooser, "save as" placeholder
    bool calculator;          // a calculator: found beside the PGN or bundled unless the user set it
    bool derived;             // filled from the PGN's folder until the user sets it
    bool bayeselo_only;       // shown only while BayesElo is the calculator
};

inline constexpr PathRow PATH_ROWS[] = {
    {"pgn", "lbl_pgn", "filt_pgn", "file_pgn", nullptr, false, false, false, false},
    {"ordo", "lbl_ordo", "filt_program", "file_ordo", "file_ordo_by_user", false, true, true, false},
    {"bayeselo", "lbl_bayeselo_exe", "filt_program", "file_bayeselo", "file_bayeselo_by_user", false, true, true, true},
    {"out_txt", "lbl_result", "filt_txt", "file_out_txt", "file_out_txt_by_user", true, false, true, false},
};

// The catalogue key of the row's chooser filter on this system: a calculator
// is an ".exe" on Windows, and elsewhere an executable file of any name.
const char *path_row_filter_key(const PathRow &row);

// The field's hint in the current language: "open"/"save as" and the
// label's own words without their colons, in lower case.
QString path_row_placeholder(const PathRow &row);
