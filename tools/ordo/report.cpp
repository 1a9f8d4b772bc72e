#include "report.h"

#include <algorithm>
#include <cstdio>

namespace ordo {

namespace {

std::string format(const char *pattern, double a)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

std::string padded(const std::string &text, std::size_t width)
{
    const std::size_t w = display_width(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

double percent(const RankedPlayer &p)
{
    return p.games ? 100.0 * p.points / static_cast<double>(p.games) : 0.0;
}

std::string csv_quoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

}  // namespace

std::size_t display_width(const std::string &text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string rating_list_text(const std::vector<RankedPlayer> &ranking, double white_advantage)
{
    // The name column is as wide as the longest name plus four blanks.
    std::size_t width = 6;
    for (const RankedPlayer &p : ranking)
        width = std::max(width, display_width(p.name));
    width += 4;

    std::string out = "\n   # " + padded("PLAYER", width) + ":  RATING  POINTS  PLAYED   (%)\n";
    int rank = 0;
    for (const RankedPlayer &p : ranking) {
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, "%8.1f%8.1f%8llu%6.0f", p.rating, p.points,
                      static_cast<unsigned long long>(p.games), percent(p));
        char position[16];
        std::snprintf(position, sizeof position, "%4d ", ++rank);
        out += position + padded(p.name, width) + ":" + numbers + "\n";
    }
    out += "\nWhite advantage = " + format("%.2f", white_advantage) + "\n";
    out += "Draw rate (equal opponents) = 50.00 %\n\n";
    return out;
}

std::string rating_list_csv(const std::vector<RankedPlayer> &ranking)
{
    std::string out = "\"#\",\"PLAYER\",\"RATING\",\"ERROR\",\"POINTS\",\"PLAYED\",\"(%)\"\n";
    int rank = 0;
    for (const RankedPlayer &p : ranking) {
        char numbers[128];
        std::snprintf(numbers, sizeof numbers, ",%.1f,\"-\",%.2f,%llu,%.2f\n", p.rating, p.points,
                      static_cast<unsigned long long>(p.games), percent(p));
        out += std::to_string(++rank) + "," + csv_quoted(p.name) + numbers;
    }
    return out;
}

}  // namespace ordo
