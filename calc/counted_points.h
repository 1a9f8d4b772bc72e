#pragma once

#include "ratingcore/game_table.h"
#include "results/rating_list.h"

#include <QList>

namespace bayeselo {

// Gives every entry the points its engine scored in `games`, in place of
// points worked back from a score rounded to a whole per cent. Names are
// matched as BayesElo's table shows them (runs of blanks read as one blank);
// an entry whose name matches no engine, or more than one, or whose number of
// games differs from the games counted, keeps its points: it is not known to
// be the same engine.
void use_counted_points(QList<RatingEntry> &entries, const ratingcore::GameTable &games);

}  // namespace bayeselo
