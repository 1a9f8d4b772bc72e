/*
 * Turns an entry's error figures into an ErrorCell, that cell into text and a sort value, and text
 * back into a cell. The text is rounded, so a cell read back holds the shown figures and not the
 * original ones. The CSV form and the reader both rely on read_margins, so whatever gets brackets
 * is also what can be read once they are removed.
 */
#include "results/error_cell.h"

#include "i18n/catalogue.h"
#include "text/number_text.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

const QString &minus_sign()
{
    static const QString sign = QStringLiteral("−");
    return sign;
}

// "+a / −b" (an ASCII '-' read too).
ErrorCell read_margins(const QString &t)
{
    // A new cell is of kind Bad, so every early return reports text that did not read.
    ErrorCell cell;
    if (!t.startsWith(QLatin1Char('+')))
        return cell;
    const QStringList parts = t.mid(1).split(QLatin1Char('/'));
    if (parts.size() != 2)
        return cell;
    // For "+12 / −9" the right part is trimmed to "−9" and loses its sign, so minus holds 9: a
    // size, not a negative number.
    QString minus = parts[1].trimmed();
    if (minus.startsWith(minus_sign()) || minus.startsWith(QLatin1Char('-')))
        minus.remove(0, 1);
    const std::optional<double> p = read_finite_real(parts[0]);
    const std::optional<double> m = read_finite_real(minus);
    if (p && m) {
        cell.kind = ErrorCell::Margins;
        cell.plus = *p;
        cell.minus = *m;
    }
    return cell;
}

bool is_anchor_word(const QString &t)
{
    // Every language is tried, because a saved table may carry the word of another language than
    // the current one.
    for (const QString &code : i18n::language_codes()) {
        if (t == i18n::lookup(i18n::LANGS(), code, QStringLiteral("lbl_anchor_error")))
            return true;
    }
    return false;
}

}  // namespace

ErrorCell entry_error_cell(const RatingEntry &e, ErrorSource source)
{
    ErrorCell cell;
    // The anchor test comes first, so an anchor shows its word even if it carries error figures.
    // Margins need both sides; with one missing the cell shows none.
    if (e.anchor) {
        cell.kind = ErrorCell::Anchor;
    } else if (source == ErrorSource::Margins && e.err_plus && e.err_minus) {
        cell.kind = ErrorCell::Margins;
        // Sizes are kept without sign, as the text form writes the signs itself.
        cell.plus = std::fabs(*e.err_plus);
        cell.minus = std::fabs(*e.err_minus);
    } else if ((source == ErrorSource::Simulation || source == ErrorSource::Model) && e.err_plus) {
        cell.kind = ErrorCell::Symmetric;
        cell.plus = cell.minus = std::fabs(*e.err_plus);
    } else {
        cell.kind = ErrorCell::None;
    }
    return cell;
}

QString error_cell_text(const ErrorCell &cell)
{
    switch (cell.kind) {
    case ErrorCell::Symmetric:
        return QStringLiteral("±") + QString::number(cell.plus, 'f', 1);
    case ErrorCell::Margins:
        // Margins are shown without decimals: 12.4 and 9.6 give "+12 / −10".
        return QStringLiteral("+%1 / %2%3")
            .arg(QString::number(cell.plus, 'f', 0), minus_sign(), QString::number(cell.minus, 'f', 0));
    case ErrorCell::Anchor:
        return i18n::tr(QStringLiteral("lbl_anchor_error"));
    case ErrorCell::None:
    case ErrorCell::Bad:
        break;
    }
    return QStringLiteral("—");
}

double error_cell_sort_value(const ErrorCell &cell)
{
    switch (cell.kind) {
    case ErrorCell::Symmetric:
        return cell.plus;
    case ErrorCell::Margins:
        // Margins of 12 and 8 sort as 10, between symmetric errors of 9.9 and 10.1.
        return (cell.plus + cell.minus) / 2.0;
    case ErrorCell::None:
    case ErrorCell::Anchor:
    case ErrorCell::Bad:
        break;
    }
    return std::numeric_limits<double>::infinity();
}

ErrorCell read_error_cell(const QString &text)
{
    QString t = text.trimmed();
    ErrorCell cell;
    if (t == QStringLiteral("—")) {
        cell.kind = ErrorCell::None;
    } else if (is_anchor_word(t)) {
        cell.kind = ErrorCell::Anchor;
    } else if (t.startsWith(QStringLiteral("±"))) {
        // When the number after the sign does not read, the cell stays Bad.
        if (const std::optional<double> v = read_finite_real(t.mid(1))) {
            cell.kind = ErrorCell::Symmetric;
            cell.plus = cell.minus = *v;
        }
    } else {
        // Undoes the brackets of error_cell_csv_text: "(+12 / −9)" reads like "+12 / −9".
        if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
            t = t.mid(1, t.size() - 2).trimmed();
        cell = read_margins(t);
    }
    return cell;
}

QString error_cell_csv_text(const QString &shown)
{
    // Text already in brackets does not start with '+', so a second call adds no second pair.
    if (read_margins(shown.trimmed()).kind != ErrorCell::Margins)
        return shown;
    return QLatin1Char('(') + shown + QLatin1Char(')');
}
