/*
 * Starts from each slash of a console line, widens to the digits on either side and keeps the last
 * pair that passes as a counter.
 */
#include "calc/run_progress.h"

#include "text/number_text.h"
#include "text/scan.h"

std::optional<SimulationCount> simulation_progress(QStringView line)
{
    if (!line.contains(QLatin1String("simulat"), Qt::CaseInsensitive))
        return std::nullopt;
    std::optional<SimulationCount> found;
    for (qsizetype slash = line.indexOf(u'/'); slash >= 0; slash = line.indexOf(u'/', slash + 1)) {
        // Digits, blanks, the slash, blanks, digits: the blanks may be many.
        qsizetype before = slash;
        while (before > 0 && text::is_space(line.at(before - 1)))
            --before;
        // For "12 / 100", first to before spans "12" and after to end spans "100".
        qsizetype first = before;
        while (first > 0 && text::is_digit(line.at(first - 1)))
            --first;
        const qsizetype after = text::skip_spaces(line, slash + 1);
        const qsizetype end = text::skip_digits(line, after);
        // A counter stands apart: not the middle of a longer number or a date.
        if (first > 0 && (line.at(first - 1).isLetterOrNumber() || line.at(first - 1) == u'/'))
            continue;
        // "3/4/2025" fails at both slashes, because each time another slash touches the digits.
        if (end < line.size() && (line.at(end).isLetterOrNumber() || line.at(end) == u'/'))
            continue;
        if (first == before || after == end)
            continue;
        const std::optional<int> done = read_whole_int(line.sliced(first, before - first));
        const std::optional<int> total = read_whole_int(line.sliced(after, end - after));
        // 0/100 and 100/100 pass, 5/3 and 0/0 do not; a later counter overwrites an earlier one.
        if (done && total && *total > 0 && *done <= *total)
            found = SimulationCount{*done, *total};
    }
    return found;
}
