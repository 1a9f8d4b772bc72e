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
    // The calculator's own error, when the list carries one.
    std::optional<double> err_plus;
    std::optional<double> err_minus;

    friend bool operator==(const RatingEntry &a, const RatingEntry &b)
    {
        return a.rank == b.rank && a.name == b.name && a.elo == b.elo && a.pts == b.pts
            && a.played == b.played && a.pct == b.pct;
    }
};

// Reads every row of a rating list text in one forward pass; everything
// between rows is ignored. Rows whose rating or points do not read, or whose
// whole numbers do not fit a 32-bit int, are left out.
QList<RatingEntry> parse_rating_list(QStringView text);

// Lays the entries out as the rating list text that BayesElo results are
// written in: a 69-character header, then one line per entry, each line
// ending with a line feed.
QString write_rating_list(const QList<RatingEntry> &entries);

// sigma = 400 * sqrt(p (1 - p) / played) with p = pts / played; nothing when
// played <= 0 or p is not strictly between 0 and 1.
std::optional<double> compute_error(double pts, int played);
