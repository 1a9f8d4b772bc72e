#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// One row of a rating list.
struct RatingEntry {
    int rank = 0;
    QString name;
    double elo = 0.0;
    double pts = 0.0;
    int played = 0;
    int pct = 0;
    // The calculator's own error of the rating, when its list carries one:
    // Ordo's ERROR column gives both the same, BayesElo's margins + and -.
    std::optional<double> err_plus = std::nullopt;
    std::optional<double> err_minus = std::nullopt;
    // An engine whose rating was fixed: Ordo prints "----" for its error, as
    // it has none.
    bool anchor = false;

    friend bool operator==(const RatingEntry &a, const RatingEntry &b)
    {
        return a.rank == b.rank && a.name == b.name && a.elo == b.elo && a.pts == b.pts
            && a.played == b.played && a.pct == b.pct && a.err_plus == b.err_plus
            && a.err_minus == b.err_minus && a.anchor == b.anchor;
    }
};

// Where the errors of a ranking come from.
enum class ErrorSource {
    Score,       // none in the list: the standard error of the Elo from the score
    Simulation,  // Ordo's ERROR column (simulated tournaments)
    Margins,     // BayesElo's own + and - margins
};

struct RatingTable {
    QList<RatingEntry> entries;
    ErrorSource errors = ErrorSource::Score;
};

// Reads every row of a rating list text in one forward pass; everything
// between rows is ignored. Rows whose rating or points do not read, or whose
// whole numbers do not fit a 32-bit int, are left out. A header line whose
// titles after the colon are RATING ERROR POINTS PLAYED (%), or RATING + -
// POINTS PLAYED (%), makes the rows after it carry those columns; a run of
// '-' in them marks an anchor.
QList<RatingEntry> parse_rating_list(QStringView text);

// The same, telling where the entries' errors come from: the calculator's own
// when every entry carries one or is an anchor, else the score.
RatingTable read_rating_table(QStringView text);

// Lays the entries out as the rating list text that BayesElo results are
// written in: a 69-character header, then one line per entry, each line
// ending with a line feed.
QString write_rating_list(const QList<RatingEntry> &entries);

// The same layout with the entries' errors after the rating: under ERROR
// (err_plus) for Simulation, under + and - for Margins, "----" for an anchor;
// plain for Score. A BayesElo run hands the Margins form to the results table.
QString write_rating_list(const QList<RatingEntry> &entries, ErrorSource columns);

// The entries' positions, highest rating first, equal ratings in the order
// of the list: the order the results table shows.
QList<int> rating_order(const QList<RatingEntry> &entries);

// The standard error of the Elo from the score: 400 / (ln 10 sqrt(n p (1 - p)))
// with p = pts / played; nothing when played <= 0 or p is not strictly
// between 0 and 1.
std::optional<double> compute_error(double pts, int played);

// True when a line of the text is a rating list's header, whose titles after
// the colon name the columns the reader knows: a calculator's list, even one
// without a row the reader takes.
bool has_rating_list_header(QStringView text);
