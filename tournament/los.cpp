#include "tournament/los.h"

#include <cmath>

double los_from_record(std::uint64_t wins, std::uint64_t losses)
{
    if (wins + losses == 0)
        return 0.5;
    const double w = double(wins);
    const double l = double(losses);
    return 0.5 * (1.0 + std::erf((w - l) / std::sqrt(2.0 * (w + l))));
}

std::optional<double> los_from_ratings(double elo_a, double sd_a, double elo_b, double sd_b)
{
    const double spread = std::sqrt(sd_a * sd_a + sd_b * sd_b);
    if (!(spread > 0.0))
        return std::nullopt;
    return 0.5 * std::erfc(-(elo_a - elo_b) / (spread * std::sqrt(2.0)));
}

LosMatrix::LosMatrix(const QList<RankedEngine> &ranking, const CrossTable *games)
    : _ranking(ranking), _games(games), _kind(error_kind(ranking))
{
    _source = _kind == ErrorKind::None ? LosSource::HeadToHead : LosSource::Ratings;
    for (const RankedEngine &e : _ranking)
        _game_index.append(games ? games->index_of(e.name) : -1);
}

std::optional<double> LosMatrix::at(int row, int col) const
{
    if (row == col)
        return std::nullopt;
    if (_source == LosSource::Ratings) {
        const RankedEngine &a = _ranking.at(row);
        const RankedEngine &b = _ranking.at(col);
        // Each rating's uncertainty on the side that faces the other.
        const bool a_above = a.elo >= b.elo;
        return los_from_ratings(a.elo, rating_sd(a, _kind, !a_above), b.elo, rating_sd(b, _kind, a_above));
    }
    const int gr = _game_index.at(row);
    const int gc = _game_index.at(col);
    if (!_games || gr < 0 || gc < 0)
        return std::nullopt;
    const HeadToHead h = _games->at(gr, gc);
    if (h.games() == 0)
        return std::nullopt;
    return los_from_record(h.wins, h.losses);
}
