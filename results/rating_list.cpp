#include "results/rating_list.h"

#include "text/number_text.h"
#include "text/scan.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string>

// A row, at the start of a line, is:
//   ws* rank ws+ name ws* ':' ws* '-'? [0-9.]+ ws+ [0-9.]+ ws+ [0-9]+ ws+ [0-9]+
// where the name is the shortest run of non-line-break characters after which
// the rest matches, and every ws run may cross line breaks. The reader works
// this out directly instead of with a backtracking regex: the part after the
// name (the "tail") depends only on the colon it starts at, so the shortest
// name ends at the first colon of the name's line whose tail matches. That
// keeps the scan linear in the size of the text.

namespace {

constexpr char16_t LF = u'\n';

using text::is_digit;

bool is_digit_or_point(char16_t c)
{
    return is_digit(c) || c == u'.';
}

struct Cursor {
    const char16_t *d;
    qsizetype n;

    QStringView view() const { return QStringView(d, n); }

    qsizetype skip_ws(qsizetype i) const { return text::skip_spaces(view(), i); }

    qsizetype skip_digits(qsizetype i) const { return text::skip_digits(view(), i); }

    qsizetype skip_digits_or_points(qsizetype i) const
    {
        while (i < n && is_digit_or_point(d[i]))
            ++i;
        return i;
    }

    // An error column: a number, or the dashes that stand for an anchor's.
    qsizetype skip_error(qsizetype i) const
    {
        if (i < n && d[i] == u'-') {
            while (i < n && d[i] == u'-')
                ++i;
            return i;
        }
        return skip_digits_or_points(i);
    }

    qsizetype line_end(qsizetype i) const
    {
        while (i < n && d[i] != LF)
            ++i;
        return i;
    }

    // First line start after i (the text's end when there is none).
    qsizetype next_line(qsizetype i) const
    {
        const qsizetype e = line_end(i);
        return e < n ? e + 1 : n;
    }
};

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Which columns stand between the rating and the points, as the last header
// line before the row announced them.
enum class Layout { Plain, Error, Margins };

// Everything after the name, starting at a colon.
struct Tail {
    Span elo, err1, err2, pts, played, pct;
};

// Matches ':' ws* '-'? [0-9.]+ (ws+ ([0-9.]+|-+)){0,2} ws+ [0-9.]+ ws+ [0-9]+
// ws+ [0-9]+ at c, with as many error columns as the layout has. No step can give
// anything back to the next one, so one forward try decides.
bool match_tail(const Cursor &t, qsizetype c, Layout layout, Tail &tail)
{
    qsizetype i = t.skip_ws(c + 1);
    tail.elo.begin = i;
    if (i < t.n && t.d[i] == u'-')
        ++i;
    const qsizetype elo_digits = i;
    i = t.skip_digits_or_points(i);
    if (i == elo_digits)
        return false;
    tail.elo.end = i;

    Span *reals[3] = {&tail.pts, nullptr, nullptr};
    if (layout == Layout::Error)
        reals[0] = &tail.err1, reals[1] = &tail.pts;
    else if (layout == Layout::Margins)
        reals[0] = &tail.err1, reals[1] = &tail.err2, reals[2] = &tail.pts;
    for (Span *real : reals) {
        if (!real)
            break;
        const qsizetype j = t.skip_ws(i);
        if (j == i)
            return false;
        real->begin = j;
        i = real == &tail.pts ? t.skip_digits_or_points(j) : t.skip_error(j);
        if (i == j)
            return false;
        real->end = i;
    }

    for (Span *whole : {&tail.played, &tail.pct}) {
        const qsizetype j = t.skip_ws(i);
        if (j == i)
            return false;
        whole->begin = j;
        i = t.skip_digits(j);
        if (i == j)
            return false;
        whole->end = i;
    }
    return true;
}

// A header line: the titles after its first colon name the columns. Any
// other line leaves the layout as it was. True for a header line.
bool read_header(const Cursor &t, qsizetype from, qsizetype eol, Layout &layout)
{
    qsizetype c = from;
    while (c < eol && t.d[c] != u':')
        ++c;
    if (c == eol)
        return false;
    QStringList titles;
    for (qsizetype i = t.skip_ws(c + 1); i < eol; i = t.skip_ws(i)) {
        const qsizetype j = text::skip_non_spaces(t.view().first(eol), i);
        titles.append(QString(reinterpret_cast<const QChar *>(t.d + i), j - i));
        if (titles.size() > 6)
            return false;
        i = j;
    }
    const QString joined = titles.join(QLatin1Char(' '));
    if (joined == QLatin1String("RATING POINTS PLAYED (%)"))
        layout = Layout::Plain;
    else if (joined == QLatin1String("RATING ERROR POINTS PLAYED (%)"))
        layout = Layout::Error;
    else if (joined == QLatin1String("RATING + - POINTS PLAYED (%)"))
        layout = Layout::Margins;
    else
        return false;
    return true;
}

// Whole numbers are unbounded in the format; one that does not fit an int
// makes its row unusable, and the row is skipped rather than clamped so that
// no entry ever shows a value that the file does not hold.
bool read_int(const Cursor &t, Span s, int &out)
{
    const std::optional<int> v = read_whole_int(t.view().sliced(s.begin, s.end - s.begin));
    if (!v)
        return false;
    out = *v;
    return true;
}

// "-"? [0-9.]+ as a decimal number; a lone point, several points or a
// non-finite value do not read.
bool read_real(const Cursor &t, Span s, double &out)
{
    const std::optional<double> v = read_list_decimal(t.view().sliced(s.begin, s.end - s.begin));
    if (!v)
        return false;
    out = *v;
    return true;
}

bool make_entry(const Cursor &t, Span rank, Span name, const Tail &tail, Layout layout,
                RatingEntry &e)
{
    if (!read_int(t, rank, e.rank) || !read_int(t, tail.played, e.played)
        || !read_int(t, tail.pct, e.pct))
        return false;
    if (!read_real(t, tail.elo, e.elo) || !read_real(t, tail.pts, e.pts))
        return false;
    if (layout != Layout::Plain) {
        const Span last_error = layout == Layout::Margins ? tail.err2 : tail.err1;
        const bool dashes1 = t.d[tail.err1.begin] == u'-';
        const bool dashes2 = t.d[last_error.begin] == u'-';
        if (dashes1 != dashes2)
            return false;
        if (dashes1) {
            e.anchor = true;
        } else {
            double plus = 0.0;
            double minus = 0.0;
            if (!read_real(t, tail.err1, plus) || !read_real(t, last_error, minus))
                return false;
            e.err_plus = plus;
            e.err_minus = minus;
        }
    }
    e.name = QStringView(t.d + name.begin, name.end - name.begin).trimmed().toString();
    return true;
}

// Characters of s, a surrogate pair counting as one, as the name's padding
// counts them.
qsizetype char_count(QStringView s)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!(s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

void append_right(QString &out, QLatin1StringView value, qsizetype width)
{
    for (qsizetype i = value.size(); i < width; ++i)
        out += QLatin1Char(' ');
    out += value;
}

void append_int(QString &out, int value, qsizetype width)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    append_right(out, QLatin1StringView(buf, r.ptr - buf), width);
}

// to_chars works from the exact binary value with ties to even, and unlike
// printf it ignores the process locale.
void append_one_decimal(QString &out, double value, qsizetype width)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
    append_right(out, QLatin1StringView(buf, r.ptr - buf), width);
}

} // namespace

namespace {

// The rows, and the layouts they were read in (one bit per layout).
QList<RatingEntry> parse(QStringView text, unsigned *layouts_used)
{
    const Cursor t{reinterpret_cast<const char16_t *>(text.utf16()), text.size()};
    QList<RatingEntry> entries;
    Layout layout = Layout::Plain;
    qsizetype line = 0;
    while (line < t.n) {
        // Blank lines before a rank belong to the same try, so every line
        // start up to the first non-blank gives the same outcome.
        const qsizetype p = t.skip_ws(line);
        if (p == t.n)
            break;
        if (!is_digit(t.d[p])) {
            read_header(t, p, t.line_end(p), layout);
            line = t.next_line(p);
            continue;
        }
        const Span rank{p, t.skip_digits(p)};
        const qsizetype a = rank.end;
        const qsizetype b = t.skip_ws(a);
        if (b == a) {
            line = t.next_line(p);
            continue;
        }
        if (b == t.n)
            break;

        // The name starts at b and ends before the first colon of b's line
        // whose tail matches; a colon on a later line counts when only
        // white space leads from the end of b's line to it.
        Tail tail;
        Span name{b, b};
        bool found = false;
        const qsizetype eol = t.line_end(b);
        for (qsizetype c = b + 1; c < eol && !found; ++c) {
            if (t.d[c] == u':' && match_tail(t, c, layout, tail)) {
                name.end = c;
                found = true;
            }
        }
        if (!found && eol < t.n) {
            const qsizetype c = t.skip_ws(eol);
            if (c < t.n && t.d[c] == u':' && match_tail(t, c, layout, tail)) {
                name.end = eol;
                found = true;
            }
        }
        // Otherwise the name can only be one of the blanks before a colon
        // standing at b: "1  : ..." has an empty name, "1 : ..." no row.
        if (!found && t.d[b] == u':' && match_tail(t, b, layout, tail)) {
            for (qsizetype s = b - 1; s > a && !found; --s) {
                if (t.d[s] != LF) {
                    name = Span{s, s + 1};
                    found = true;
                }
            }
        }
        if (!found) {
            line = t.next_line(p);
            continue;
        }

        RatingEntry entry;
        if (make_entry(t, rank, name, tail, layout, entry)) {
            entries.append(std::move(entry));
            *layouts_used |= 1u << unsigned(layout);
        }
        line = t.next_line(tail.pct.end);
    }
    return entries;
}

}  // namespace

QList<RatingEntry> parse_rating_list(QStringView text)
{
    unsigned layouts_used = 0;
    return parse(text, &layouts_used);
}

namespace {

QString write_list(const QList<RatingEntry> &entries, ErrorSource columns)
{
    QString out;
    out.reserve(90 + entries.size() * 90);
    if (columns == ErrorSource::Margins)
        out += QLatin1StringView("   # PLAYER                           :  RATING       +       -  POINTS  PLAYED   (%)\n");
    else if (columns == ErrorSource::Simulation || columns == ErrorSource::Model)
        out += QLatin1StringView("   # PLAYER                           :  RATING   ERROR  POINTS  PLAYED   (%)\n");
    else
        out += QLatin1StringView("   # PLAYER                           :  RATING  POINTS  PLAYED   (%)\n");
    for (const RatingEntry &e : entries) {
        out += QLatin1StringView("  ");
        append_int(out, e.rank, 2);
        out += QLatin1Char(' ');
        out += e.name;
        for (qsizetype i = char_count(e.name); i < 35; ++i)
            out += QLatin1Char(' ');
        out += QLatin1StringView(":  ");
        append_one_decimal(out, e.elo, 6);
        const int error_columns = columns == ErrorSource::Margins                                     ? 2
            : columns == ErrorSource::Simulation || columns == ErrorSource::Model ? 1
                                                                                  : 0;
        for (int k = 0; k < error_columns; ++k) {
            out += QLatin1StringView("  ");
            if (e.anchor)
                append_right(out, QLatin1StringView("----"), 6);
            else
                append_one_decimal(out, std::fabs((k == 0 ? e.err_plus : e.err_minus).value_or(0.0)), 6);
        }
        out += QLatin1StringView("  ");
        append_one_decimal(out, e.pts, 6);
        out += QLatin1StringView("  ");
        append_int(out, e.played, 6);
        out += QLatin1StringView("  ");
        append_int(out, e.pct, 4);
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace

QString write_rating_list(const QList<RatingEntry> &entries)
{
    return write_list(entries, ErrorSource::None);
}

QString write_rating_list(const QList<RatingEntry> &entries, ErrorSource columns)
{
    return write_list(entries, columns);
}

RatingTable read_rating_table(QStringView text)
{
    RatingTable table;
    unsigned layouts_used = 0;
    table.entries = parse(text, &layouts_used);
    // One column for the whole table or none: a list that mixes layouts shows
    // no calculator's error for any engine.
    if (layouts_used == 1u << unsigned(Layout::Error)) {
        table.errors = ErrorSource::Simulation;
    } else if (layouts_used == 1u << unsigned(Layout::Margins)) {
        table.errors = ErrorSource::Margins;
    } else {
        // An anchor stays one: it is a fact of its row, not an error.
        for (RatingEntry &e : table.entries)
            e.err_plus = e.err_minus = std::nullopt;
    }
    return table;
}

QList<int> rating_order(const QList<RatingEntry> &entries)
{
    QList<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&entries](int a, int b) { return entries.at(a).elo > entries.at(b).elo; });
    return order;
}

std::optional<double> read_white_advantage(QStringView text)
{
    static const QLatin1StringView key("White advantage");
    std::optional<double> found;
    QStringView rest = text;
    while (!rest.isEmpty()) {
        const QStringView line = text::take_line(rest).trimmed();
        if (!line.startsWith(key))
            continue;
        QStringView value = line.mid(key.size()).trimmed();
        if (!value.startsWith(QLatin1Char('=')))
            continue;
        value = value.mid(1).trimmed();
        const qsizetype end = text::skip_non_spaces(value, 0);
        if (const std::optional<double> v = read_finite_real(value.left(end)))
            found = v;
    }
    return found;
}

bool has_rating_list_header(QStringView text)
{
    const Cursor t{reinterpret_cast<const char16_t *>(text.utf16()), text.size()};
    Layout layout = Layout::Plain;
    for (qsizetype line = 0; line < t.n; line = t.next_line(line)) {
        if (read_header(t, line, t.line_end(line), layout))
            return true;
    }
    return false;
}
