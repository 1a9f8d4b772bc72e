#pragma once

#include "tournament/cross_table.h"

#include <QColor>
#include <QString>

// Texts and colours shared by the view's tables and their CSV export.

// Points over games, halves written with one decimal: "2.5/4", "3/4".
QString cross_cell_text(const HeadToHead &h);

// The score in per cent with one decimal, without the sign: "52.5". Its
// width does not grow with the games, unlike points over games.
QString cross_score_text(const HeadToHead &h);

// A probability in per cent with one decimal, without the sign: "98.7".
QString los_text(double p);

// From the loss colour through the table background to the win colour as the
// score goes from 0 to 1.
QColor score_colour(double score);

// Background of a probability cell: stand-out colours at 95 % and above and
// at 5 % and below, none in between.
QColor los_colour(double p);
bool los_stands_out(double p);
