/*
 * Lays out two plain-text tables and returns each as a string. Widths are counted in characters
 * rather than bytes, since names and the Δ and Σ headings may be UTF-8, and printf's own field
 * widths count bytes. That is why names are padded by the helpers here, while snprintf formats
 * just the numeric cells.
 */
#include "ratings_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bayeselo {

namespace {

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a character: Σ is
// the bytes CE A3 and counts as 1.
std::size_t display_width(const std::string &text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A text already at or past the width comes back whole, so a name is never cut here.
std::string padded(const std::string &text, std::size_t width)
{
    const std::size_t w = display_width(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
long whole(double v)
{
    return std::lround(v);
}

// A record without games gives 0 instead of a division by zero; 7.5 points of 10 games give 75.
double per_cent(double part, std::uint64_t whole_count)
{
    return whole_count == 0 ? 0.0 : 100.0 * part / static_cast<double>(whole_count);
}

const char *const kRule =
    "---------------------------------------------------------------------------------------------------------\n";

// The first `count` characters of a UTF-8 text, padded with blanks.
std::string first_characters(const std::string &text, std::size_t count)
{
    std::size_t end = 0;
    std::size_t taken = 0;
    // Each turn takes one lead byte and then its continuation bytes, so a character is never
    // split. For "Éa" the end moves to 2, then to 3.
    while (end < text.size() && taken < count) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        ++taken;
    }
    return text.substr(0, end) + std::string(count - taken, ' ');
}

}  // namespace

std::string los_table(const std::vector<std::string> &names, const std::vector<int> &percent)
{
    std::size_t width = 0;
    for (const std::string &name : names)
        width = std::max(width, display_width(name));
    // The extra blank keeps the longest name apart from the first column.
    ++width;
    std::string out = std::string(width, ' ');
    for (const std::string &name : names)
        out += " " + first_characters(name, 2);
    out += "\n";
    const std::size_t n = names.size();
    for (std::size_t r = 0; r < n; ++r) {
        out += padded(names[r], width);
        for (std::size_t c = 0; c < n; ++c) {
            char cell[16];
            // Header entries and cells are both a blank plus two places, which keeps the columns
            // aligned. The diagonal value is skipped but still has its place in `percent`.
            if (c == r)
                std::snprintf(cell, sizeof cell, "   ");
            else
                std::snprintf(cell, sizeof cell, " %2d", percent[r * n + c]);
            out += cell;
        }
        out += "\n";
    }
    return out;
}

std::string ratings_table(const std::vector<TableRow> &rows)
{
    std::size_t width = 4;
    for (const TableRow &row : rows)
        width = std::max(width, display_width(row.name));

    std::string out = "Rank " + padded("Name", width)
        + "  Rating   \xCE\x94     +    -     #     \xCE\xA3    \xCE\xA3%     W    L    D   W%    =%   OppR \n";
    out += kRule;
    int rank = 0;
    const TableRow *above = nullptr;
    for (const TableRow &row : rows) {
        char head[16];
        std::snprintf(head, sizeof head, "%4d ", ++rank);
        const ratingcore::HeadToHead &record = row.record;
        const std::uint64_t games = record.games();
        // Taken from the unrounded ratings, so it can differ from the printed ones: 2810.4 above
        // 2775.6 prints as 2810 and 2776 with a delta of 34.8. The first row has nothing above it
        // and shows 0.0.
        const double delta = above ? above->elo - row.elo : 0.0;
        char tail[192];
        std::snprintf(tail, sizeof tail, "  %5ld %5.1f %4ld %4ld %5llu %6.1f %5.1f %4llu %4llu %4llu %5.1f %5.1f %5ld \n",
                      whole(row.elo), delta, whole(row.plus), whole(row.minus),
                      static_cast<unsigned long long>(games), record.points(), per_cent(record.points(), games),
                      static_cast<unsigned long long>(record.wins), static_cast<unsigned long long>(record.losses),
                      static_cast<unsigned long long>(record.draws), per_cent(static_cast<double>(record.wins), games),
                      per_cent(static_cast<double>(record.draws), games), whole(row.opponents));
        // The name is joined outside the fixed buffers, so its length cannot overrun them.
        out += head + padded(row.name, width) + tail;
        above = &row;
    }
    out += kRule;
    out += "  \xCE\x94 = delta from the next higher rated opponent\n"
           "  # = number of games played\n"
           "  \xCE\xA3 = total score, 1 point for win, 1/2 point for draw\n\n";
    return out;
}

}  // namespace bayeselo
