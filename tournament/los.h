#pragma once

#include "tournament/calculator_los.h"
#include "tournament/cross_table.h"
#include "tournament/ranked_engine.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

// Likelihood of superiority: the probability that one engine is stronger
// than another.

// From decisive games alone: 1/2 (1 + erf((W - L) / sqrt(2 (W + L)))); draws
// carry no information on which is stronger. 0.5 without decisive games.
double los_from_record(std::uint64_t wins, std::uint64_t losses);

// From two ratings with normally distributed errors (standard deviations),
// taken as independent: Phi((a - b) / sqrt(sd_a^2 + sd_b^2)). Nothing when
// both are exact (two anchors): their order was set, not measured.
std::optional<double> los_from_ratings(double elo_a, double sd_a, double elo_b, double sd_b);

enum class LosSource { Ratings, HeadToHead, OrdoMatrix, BayesEloMatrix, ModelMatrix };

// The catalogue key of the line that names a source.
const char *los_source_key(LosSource source);

// The matrix in ranking order. The calculator's own matrix when the run
// produced one holding every engine of the ranking; else from the ratings
// when the ranking carries the calculator's own errors; else from each
// pairing's decisive games (empty where two engines never met, or when no
// games were read).
class LosMatrix {
public:
    LosMatrix() = default;
    LosMatrix(const QList<RankedEngine> &ranking, const CrossTable *games,
              std::shared_ptr<const CalculatorLos> calculator = nullptr);

    LosSource source() const { return _source; }
    int size() const { return int(_ranking.size()); }
    const RankedEngine &engine(int i) const { return _ranking.at(i); }
    std::optional<double> at(int row, int col) const;

private:
    QList<RankedEngine> _ranking;
    QList<int> _game_index;  // row in the cross table, -1 when absent
    const CrossTable *_games = nullptr;
    std::shared_ptr<const CalculatorLos> _calculator;
    QList<int> _calculator_index;  // row in the calculator's matrix
    ErrorKind _kind = ErrorKind::None;
    LosSource _source = LosSource::HeadToHead;
};
