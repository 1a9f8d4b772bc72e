#pragma once

#include <QStringView>

#include <optional>

// Reads a number written as text the lenient way (surrounding blanks, sign,
// decimal point, exponent) and truncates it toward zero. Unreadable and
// non-finite values give nothing; -0 comes back as 0.
std::optional<double> read_truncated_real(QStringView text);

// Reads a number typed as text the lenient way (surrounding blanks, sign,
// decimal point, exponent) and truncates it toward zero. Unreadable,
// non-finite and out-of-range values (beyond a 32-bit int) give nothing.
std::optional<int> read_truncated_int(QStringView text);

// A real number as QString::toDouble reads it in the C locale (blanks around,
// sign, decimals, exponent); infinite and not-a-number values, and values
// too small for a double (which QString::toDouble refuses), give nothing.
std::optional<double> read_finite_real(QStringView text);

// A whole number exactly: an optional sign, then decimal digits, nothing
// else (no blanks). A value beyond a 32-bit int gives nothing, so that a
// reader skips it rather than shows a value the text does not hold.
std::optional<int> read_whole_int(QStringView text);

// A whole number with surrounding blanks allowed; otherwise as read_whole_int.
std::optional<int> read_strict_int(QStringView text);

// A decimal number as a calculator's list writes it: an optional "-", then
// digits with at most one decimal point, at least one digit, nothing else.
// Values too large for a double give nothing; too small ones read as 0.
std::optional<double> read_list_decimal(QStringView text);

// A count or percentage as a saved table shows it: surrounding blanks and
// one trailing "%" allowed, a fraction rounded to the nearest whole number
// (halves away from zero). Negative values, values above the largest 32-bit
// int before rounding and what read_finite_real refuses give nothing.
std::optional<int> read_rounded_count(QStringView text);
