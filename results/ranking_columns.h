#pragma once

#include <array>

// The ranking's columns, in the order the results table shows them and the
// saved forms (CSV and text) write and read them. The moves since the
// previous ranking, when known, follow them and are never saved.
namespace ranking_column {

inline constexpr int Rank = 0;
inline constexpr int Name = 1;
inline constexpr int Elo = 2;
inline constexpr int Error = 3;
inline constexpr int Points = 4;
inline constexpr int Games = 5;
inline constexpr int Percent = 6;
inline constexpr int Count = 7;

// The saved text form: each cell right-aligned in a column of its own width
// (in characters, a surrogate pair counting as one), cells joined by kGap
// blanks. A wider cell (a long name, the error title naming its source)
// pushes the rest of its line to the right.
inline constexpr std::array<int, Count> kTextWidths = {6, 35, 8, 8, 10, 8, 6};
inline constexpr int kTextGap = 2;

// The narrowest header line of the text form: every title at its width.
constexpr int text_header_width()
{
    int width = kTextGap * (Count - 1);
    for (int w : kTextWidths)
        width += w;
    return width;
}

}  // namespace ranking_column

inline constexpr int kRankingColumns = ranking_column::Count;
