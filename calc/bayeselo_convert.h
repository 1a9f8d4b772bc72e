#pragma once

#include <QString>

// Turns BayesElo's console output into a rating list text. Pure functions:
// they run in the BayesElo worker's thread.
namespace bayeselo {

// Trailing white space removed, then every leading prompt
// (^[A-Za-z][A-Za-z0-9 _-]*>\s*), one after another. Scanned by hand, which
// stays linear on a long line of prompts.
QString strip_prompts(const QString &line);

// What a run makes of BayesElo's output.
struct Conversion {
    // The rating list text written to the output file; empty without rows.
    QString rating_text;
    // The same ranking with BayesElo's margins, for the results table.
    QString display_text;
    // False when the ratings table's header or rows were not understood.
    bool understood = true;
};

// The ratings table read by its header: the titles after Name say which
// column is which (classic and current builds); each row is a whole-number
// rank, the name, and exactly as many values as there are titles. Entries are
// sorted by Elo (stable) and ranked anew.
Conversion convert(const QString &output);

// convert's rating list text.
QString convert_to_ordo_format(const QString &output);

}  // namespace bayeselo
