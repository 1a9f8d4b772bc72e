/*
 * Gives the probability that one engine is stronger than another, from decisive games or from two
 * ratings with their deviations, and offers it as a matrix in ranking order. The constructor
 * settles the source once: ratings or games first, then the calculator's matrix in their place if
 * it covers the whole ranking. at() follows that choice, turning ranking rows into rows of the
 * calculator's matrix or of the cross table through index lists as long as the ranking.
 */
#include "tournament/los.h"

#include "ratingcore/superiority.h"

#include <QHash>

#include <cmath>

double los_from_record(std::uint64_t wins, std::uint64_t losses)
{
    return ratingcore::superiority_from_record(wins, losses);
}

std::optional<double> los_from_ratings(double elo_a, double sd_a, double elo_b, double sd_b)
{
    const double spread = std::sqrt(sd_a * sd_a + sd_b * sd_b);
    // Written as a negation so that a NaN spread gives nothing too, just as two zero deviations
    // do. Deviations of 3 and 4 give a spread of 5.
    if (!(spread > 0.0))
        return std::nullopt;
    return ratingcore::superiority_probability(elo_a - elo_b, spread);
}

const char *los_source_key(LosSource source)
{
    switch (source) {
    case LosSource::Ratings:
        return "lbl_los_ratings";
    case LosSource::HeadToHead:
        return "lbl_los_games";
    case LosSource::OrdoMatrix:
        return "lbl_los_ordo_matrix";
    case LosSource::BayesEloMatrix:
        return "lbl_los_bayes_matrix";
    case LosSource::ModelMatrix:
        return "lbl_los_model_matrix";
    }
    return "";
}

// `games` is kept as a bare pointer and must outlive the matrix; the calculator's matrix is
// shared.
LosMatrix::LosMatrix(const QList<RankedEngine> &ranking, const CrossTable *games,
                     std::shared_ptr<const CalculatorLos> calculator)
    : _ranking(ranking), _games(games), _kind(error_kind(ranking))
{
    _source = _kind == ErrorKind::None ? LosSource::HeadToHead : LosSource::Ratings;
    for (const RankedEngine &e : _ranking)
        _game_index.append(games ? games->index_of(e.name) : -1);
    // The probabilities must form a full square. Otherwise the source chosen above stands.
    if (!calculator || calculator->probability.size() != qsizetype(calculator->size()) * calculator->size())
        return;
    // The calculator's own figures count how its ratings move together; a
    // matrix that misses an engine of the ranking is of another ranking.
    QHash<QString, int> place;
    for (int i = 0; i < calculator->size(); ++i)
        place.insert(calculator->names.at(i), i);
    QList<int> index;
    for (const RankedEngine &e : _ranking) {
        const int i = place.value(e.name, -1);
        if (i < 0)
            return;
        index.append(i);
    }
    // Set only once every engine has been found: at() takes a non-null _calculator as proof that
    // the index list is complete.
    _calculator = std::move(calculator);
    _calculator_index = index;
    switch (_calculator->origin) {
    case CalculatorLosOrigin::OrdoSimulations:
        _source = LosSource::OrdoMatrix;
        break;
    case CalculatorLosOrigin::BayesEloLos:
        _source = LosSource::BayesEloMatrix;
        break;
    case CalculatorLosOrigin::Model:
        _source = LosSource::ModelMatrix;
        break;
    }
}

std::optional<double> LosMatrix::at(int row, int col) const
{
    if (row == col)
        return std::nullopt;
    if (_calculator) {
        const int r = _calculator_index.at(row);
        const int c = _calculator_index.at(col);
        // Two ranking rows of the same name share one row here, and an engine is not compared with
        // itself.
        if (r == c)
            return std::nullopt;
        // Stored row by row: with 4 engines, r = 2 and c = 1 read entry 9.
        return _calculator->probability.at(qsizetype(r) * _calculator->size() + c);
    }
    if (_source == LosSource::Ratings) {
        const RankedEngine &a = _ranking.at(row);
        const RankedEngine &b = _ranking.at(col);
        // Each rating's uncertainty on the side that faces the other.
        const bool a_above = a.elo >= b.elo;
        // With a at 100 and b at 80, a's lower error and b's upper error count.
        return los_from_ratings(a.elo, rating_sd(a, _kind, !a_above), b.elo, rating_sd(b, _kind, a_above));
    }
    const int gr = _game_index.at(row);
    const int gc = _game_index.at(col);
    if (!_games || gr < 0 || gc < 0)
        return std::nullopt;
    const HeadToHead h = _games->at(gr, gc);
    // Without this, an empty record would come out as 0.5, as if the two had proved equal.
    if (h.games() == 0)
        return std::nullopt;
    return los_from_record(h.wins, h.losses);
}
