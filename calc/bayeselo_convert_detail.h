#pragma once

#include "calc/bayeselo_convert.h"
#include "results/rating_list.h"

#include <QList>
#include <QStringView>

namespace bayeselo {

// The rows of BayesElo's ratings table in the order they were accepted, with
// BayesElo's own ranks and whole-number Elos, before sorting; what
// convert_to_ordo_format lays out.
QList<RatingEntry> read_ratings_table(QStringView output);

struct RatingsTable {
    QList<RatingEntry> entries;
    // False when a header or a row did not fit: then there are no entries.
    bool understood = true;
    // True when the table prints the points (Σ); otherwise each entry's points
    // are worked back from a score rounded to a whole per cent.
    bool exact_points = false;
};

RatingsTable read_table(QStringView output);

// The entries sorted by Elo (stable), ranked anew and laid out.
Conversion lay_out(RatingsTable table);

}  // namespace bayeselo
