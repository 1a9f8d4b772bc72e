#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// Character classes and scanners shared by the readers of outside text. They
// are inline because the readers call them once per character of outputs
// that can run to megabytes.
namespace text {

// White space as QChar::isSpace sees it, with ASCII decided without a table
// look-up.
inline bool is_space(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return QChar::isSpace(char32_t(c));
}

inline bool is_space(QChar c)
{
    return is_space(c.unicode());
}

// An ASCII decimal digit only: other scripts' digits are no part of a number.
inline bool is_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline bool is_digit(QChar c)
{
    return is_digit(c.unicode());
}

inline bool is_sign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Index just past a run of white space starting at i.
inline qsizetype skip_spaces(QStringView s, qsizetype i)
{
    while (i < s.size() && is_space(s[i]))
        ++i;
    return i;
}

// Index just past a run of anything but white space starting at i.
inline qsizetype skip_non_spaces(QStringView s, qsizetype i)
{
    while (i < s.size() && !is_space(s[i]))
        ++i;
    return i;
}

// Index just past a run of ASCII digits starting at i.
inline qsizetype skip_digits(QStringView s, qsizetype i)
{
    while (i < s.size() && is_digit(s[i]))
        ++i;
    return i;
}

// `s` without the white space at its end.
inline QStringView without_trailing_spaces(QStringView s)
{
    qsizetype end = s.size();
    while (end > 0 && is_space(s[end - 1]))
        --end;
    return s.first(end);
}

// Cuts the first line off `rest` and returns it without its end. A line ends
// at LF, at CR, or at CR LF taken as one; the last line needs no end. Called
// while `rest` is not empty, it gives every line once, and no empty line
// after a final line end.
inline QStringView take_line(QStringView &rest)
{
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != QLatin1Char('\n') && rest[end] != QLatin1Char('\r'))
        ++end;
    const QStringView line = rest.first(end);
    if (end < rest.size() && rest[end] == QLatin1Char('\r') && end + 1 < rest.size()
        && rest[end + 1] == QLatin1Char('\n'))
        ++end;
    rest = end < rest.size() ? rest.sliced(end + 1) : QStringView();
    return line;
}

// `s` with the line ends take_line knows (CR LF, a lone CR) each written as
// one LF.
inline QString with_lf_line_ends(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace text
