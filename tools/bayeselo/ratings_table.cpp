#include "ratings_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bayeselo {

namespace {

std::size_t display_width(const std::string &text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(const std::string &text, std::size_t width)
{
    const std::size_t w = display_width(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

long whole(double v)
{
    return std::lround(v);
}

}  // namespace

std::string ratings_table(const std::vector<TableRow> &rows)
{
    std::size_t width = 4;
    for (const TableRow &row : rows)
        width = std::max(width, display_width(row.name));

    std::string out = "Rank " + padded("Name", width) + "   Elo    +    - games score oppo. draws \n";
    int rank = 0;
    for (const TableRow &row : rows) {
        char head[16];
        std::snprintf(head, sizeof head, "%4d ", ++rank);
        char tail[128];
        std::snprintf(tail, sizeof tail, " %5ld %4ld %4ld %5llu %4ld%% %5ld %4ld%% \n", whole(row.elo),
                      whole(row.plus), whole(row.minus), static_cast<unsigned long long>(row.games),
                      whole(row.score), whole(row.opponents), whole(row.draws));
        out += head + padded(row.name, width) + tail;
    }
    return out;
}

}  // namespace bayeselo
