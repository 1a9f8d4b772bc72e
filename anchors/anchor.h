#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// An engine whose Elo is fixed for an Ordo calculation.
struct Anchor {
    QString name;
    int elo = 0;

    friend bool operator==(const Anchor &a, const Anchor &b) { return a.name == b.name && a.elo == b.elo; }
};

inline constexpr int MAX_ANCHORS = 10;

// Reads a number written as text the lenient way (surrounding blanks, sign,
// decimal point, exponent) and truncates it toward zero. Unreadable and
// non-finite values give nothing; -0 comes back as 0.
std::optional<double> read_truncated_real(QStringView text);

// Reads a number typed as text the lenient way (surrounding blanks, sign,
// decimal point, exponent) and truncates it toward zero. Unreadable,
// non-finite and out-of-range values (beyond a 32-bit int) give nothing.
std::optional<int> read_truncated_int(QStringView text);

// A strict whole number: surrounding blanks, an optional sign, decimal
// digits only. Anything else, or a value beyond a 32-bit int, gives nothing.
std::optional<int> read_strict_int(QStringView text);
