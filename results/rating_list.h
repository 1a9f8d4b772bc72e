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
    // What changed since the ranking this output showed before, when that
    // one is known (results/ranking_moves.h): places climbed (negative:
    // fallen) and Elo gained, to the shown tenth. A newcomer was not in it and
    // has neither.
    std::optional<int> rank_change = std::nullopt;
    std::optional<double> elo_change = std::nullopt;
    bool newcomer = false;

    friend bool operator==(const RatingEntry &a, const RatingEntry &b)
    {
        return a.rank == b.rank && a.name == b.name && a.elo == b.elo && a.pts == b.pts
            && a.played == b.played && a.pct == b.pct && a.err_plus == b.err_plus
            && a.err_minus == b.err_minus && a.anchor == b.anchor && a.rank_change == b.rank_change
            && a.elo_change == b.elo_change && a.newcomer == b.newcomer;
    }
};

// Where the errors of a ranking come from.
// Every error shown is a 95 % bound, whatever its source.
enum class ErrorSource {
    None,        // none in the list, nor any from the model yet: "—"
    Simulation,  // Ordo's ERROR column (simulated tournaments)
    Margins,     // BayesElo's own + and - margins
    Model,       // the logistic model's covariance at the list's ratings (no simulations)
};

struct RatingTable {
    QList<RatingEntry> entries;
    ErrorSource errors = ErrorSource::None;
};

// Reads every row of a rating list text in one forward pass; everything
// between rows is ignored. Rows whose rating or points do not read, or whose
// whole numbers do not fit a 32-bit int, are left out. A header line whose
// titles after the colon are RATING ERROR POINTS PLAYED (%), or RATING + -
// POINTS PLAYED (%), makes the rows after it carry those columns; a run of
// '-' in them marks an anchor.
QList<RatingEntry> parse_rating_list(QStringView text);

// The same, telling where the entries' errors come from: the calculator's own
// when every entry carries one or is an anchor, else none.
RatingTable read_rating_table(QStringView text);

// Lays the entries out as the rating list text that BayesElo results are
// written in: a 69-character header, then one line per entry, each line
// ending with a line feed.
QString write_rating_list(const QList<RatingEntry> &entries);

// The same layout with the entries' errors after the rating: under ERROR
// (err_plus) for Simulation and Model, under + and - for Margins, "----" for
// an anchor; plain for None. A BayesElo run hands the Margins form to the results table.
QString write_rating_list(const QList<RatingEntry> &entries, ErrorSource columns);

// The entries' positions, highest rating first, equal ratings in the order
// of the list: the order the results table shows.
QList<int> rating_order(const QList<RatingEntry> &entries);

// The white advantage that Ordo's list gives on its line "White advantage =
// x" (after it, a "+/- e" of simulations is ignored); nothing without it.
std::optional<double> read_white_advantage(QStringView text);

// True when a line of the text is a rating list's header, whose titles after
// the colon name the columns the reader knows: a calculator's list, even one
// without a row the reader takes.
bool has_rating_list_header(QStringView text);
