#include "text/number_text.h"

#include "text/scan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <limits>

namespace {

using text::is_sign;
using text::skip_digits;

// sign? (digits [. digits?] | . digits) ([eE] sign? digits)?
// Checked by hand because QString::toDouble also takes "inf", "nan" and the
// like, which must not read as numbers here.
bool is_decimal_real(QStringView s)
{
    qsizetype i = 0;
    if (i < s.size() && is_sign(s[i]))
        ++i;
    const qsizetype int_start = i;
    i = skip_digits(s, i);
    bool digits = i > int_start;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        const qsizetype frac_start = ++i;
        i = skip_digits(s, i);
        digits = digits || i > frac_start;
    }
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < s.size() && is_sign(s[i]))
            ++i;
        const qsizetype exp_start = i;
        i = skip_digits(s, i);
        if (i == exp_start)
            return false;
    }
    return i == s.size();
}

std::optional<int> to_int(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < static_cast<double>(std::numeric_limits<int>::min())
        || whole > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

} // namespace

std::optional<double> read_truncated_real(QStringView text)
{
    const QStringView s = text.trimmed();
    if (!is_decimal_real(s))
        return std::nullopt;
    // The text is well formed, so a refusal by toDouble can only be an
    // overflow (infinite, rejected here) or an underflow (0, which is right).
    const double value = s.toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return std::trunc(value) + 0.0;  // + 0.0 turns -0.0 into 0
}

std::optional<int> read_truncated_int(QStringView text)
{
    const std::optional<double> value = read_truncated_real(text);
    if (!value)
        return std::nullopt;
    return to_int(*value);
}

std::optional<double> read_finite_real(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> read_whole_int(QStringView s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && is_sign(s[i])) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    if (i == s.size())
        return std::nullopt;
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    qint64 magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!text::is_digit(s[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (s[i].unicode() - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<int> read_strict_int(QStringView text)
{
    return read_whole_int(text.trimmed());
}

namespace {

// Only reached for a well-formed number that from_chars could not represent:
// strtod tells an overflow (infinite) from an underflow (zero). The C locale
// keeps the point as the decimal separator whatever the process locale is.
double strtod_c(const std::string &s)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(s.c_str(), nullptr, c_locale);
}

} // namespace

std::optional<double> read_list_decimal(QStringView s)
{
    std::string buf;
    buf.reserve(size_t(s.size()));
    int digits = 0;
    int points = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (text::is_digit(c))
            ++digits;
        else if (c == u'.')
            ++points;
        else if (!(c == u'-' && i == 0))
            return std::nullopt;
        buf.push_back(char(c));
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    const char *first = buf.data();
    const char *last = first + buf.size();
    double v = 0.0;
    const auto r = std::from_chars(first, last, v);
    if (r.ptr != last || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
        return std::nullopt;
    if (r.ec == std::errc::result_out_of_range)
        v = strtod_c(buf);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> read_rounded_count(QStringView text)
{
    QStringView s = text.trimmed();
    if (s.endsWith(QLatin1Char('%')))
        s.chop(1);
    const std::optional<double> v = read_finite_real(s);
    if (!v || *v < 0 || *v > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(std::lround(*v));
}
