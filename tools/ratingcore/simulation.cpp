/*
 * Estimates rating errors by replaying a tournament: simulate_tournaments turns the fitted ratings
 * into odds per pairing, draws new results with draw_pairing, refits them with fit_logistic and
 * sums how far each refit lands from the real fit. spread turns those sums into standard
 * deviations at the end. One generator, seeded once, serves all draws in turn, so an added or
 * reordered draw changes the later ones.
 */
#include "simulation.h"

#include <algorithm>
#include <cmath>

namespace ratingcore {

namespace {

std::uint64_t splitmix(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

std::uint64_t pair_key(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    // The unsigned casts keep b out of the upper half, so keys sort by the smaller number, then
    // the larger: (5, 2) and (2, 5) both give 2 << 32 | 5.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

double spread(double sum, double squares, int count)
{
    if (count < 2)
        return 0;
    // Sample variance from running sums: deviations 1, 2 and 3 give (14 - 36 / 3) / 2 = 1.
    const double variance = (squares - sum * sum / count) / (count - 1);
    // Rounding can leave a tiny negative variance when the deviations are nearly equal; the root
    // would then be NaN.
    return variance > 0 ? std::sqrt(variance) : 0.0;
}

// Binomial count by the normal approximation, rounded and kept in range.
std::uint64_t approximate_binomial(std::uint64_t n, double p, Random &random)
{
    if (p <= 0 || n == 0)
        return 0;
    if (p >= 1)
        return n;
    const double mean = static_cast<double>(n) * p;
    const double x = std::round(mean + std::sqrt(mean * (1 - p)) * random.normal());
    // Clamped before the cast, as converting a negative double to unsigned is undefined.
    return static_cast<std::uint64_t>(std::clamp(x, 0.0, static_cast<double>(n)));
}

}  // namespace

Random::Random(std::uint64_t seed)
{
    // splitmix maps distinct inputs to distinct words, so at most one of the four is zero; from an
    // all-zero state next would return zero for ever.
    for (std::uint64_t &s : s_)
        s = splitmix(seed);
}

std::uint64_t Random::next()
{
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::uniform()
{
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

// Uses two uniform draws a call, the radius first in its own statement so that their order is
// fixed.
double Random::normal()
{
    // Box-Muller; 1 - uniform() is never 0.
    const double r = std::sqrt(-2 * std::log(1 - uniform()));
    return r * std::cos(6.283185307179586 * uniform());
}

GameOdds game_odds(double difference, double draw_rate)
{
    const double e = logistic_expectation(difference);
    GameOdds odds;
    odds.draw = 4 * draw_rate * e * (1 - e);
    // Taking off half the draws keeps the expected score at e: with e = 0.75 and draw_rate 0.5,
    // the draw is 0.375, white wins 0.5625 and black 0.0625.
    odds.white_win = std::max(0.0, e - odds.draw / 2);
    odds.black_win = std::max(0.0, 1 - odds.white_win - odds.draw);
    return odds;
}

PairResults draw_pairing(int white, int black, std::uint64_t games, const GameOdds &odds, Random &random)
{
    PairResults pair;
    pair.white = white;
    pair.black = black;
    if (games <= 64) {
        const double win_or_draw = odds.white_win + odds.draw;
        for (std::uint64_t g = 0; g < games; ++g) {
            const double u = random.uniform();
            if (u < odds.white_win)
                ++pair.white_wins;
            else if (u < win_or_draw)
                ++pair.draws;
            else
                ++pair.black_wins;
        }
        return pair;
    }
    pair.white_wins = approximate_binomial(games, odds.white_win, random);
    const double rest = 1 - odds.white_win;
    // Draws come from the games white did not win, so their probability is rescaled: odds 0.25,
    // 0.5, 0.25 give 0.5 / 0.75 = 2/3 of the rest. Each count is capped by the games left, so
    // black_wins cannot go below zero.
    pair.draws = rest > 0 ? approximate_binomial(games - pair.white_wins, odds.draw / rest, random) : 0;
    pair.black_wins = games - pair.white_wins - pair.draws;
    return pair;
}

double SimulationResult::difference_sd(int a, int b) const
{
    const std::uint64_t key = pair_key(a, b);
    const auto it = std::lower_bound(pair_sd.begin(), pair_sd.end(), key,
                                     [](const std::pair<std::uint64_t, double> &e, std::uint64_t k) {
                                         return e.first < k;
                                     });
    return it != pair_sd.end() && it->first == key ? it->second : 0.0;
}

SimulationResult simulate_tournaments(int player_count, const std::vector<PairResults> &pairs,
                                      const std::vector<char> &included, const std::vector<double> &ratings,
                                      double white_advantage, const SimulationSettings &settings)
{
    SimulationResult result;
    const std::size_t n = player_count;
    result.rating_sd.assign(n, 0.0);

    std::vector<PairResults> real;
    std::vector<GameOdds> odds;
    for (const PairResults &pair : pairs) {
        if (pair.games() == 0 || !included[pair.white] || !included[pair.black])
            continue;
        real.push_back(pair);
        // A white advantage that was not estimated is taken from the settings, not the argument.
        const double shift = settings.fit.estimate_white_advantage ? white_advantage : settings.fit.white_advantage;
        odds.push_back(game_odds(ratings[pair.white] - ratings[pair.black] + shift, settings.draw_rate));
    }
    // Each pair that met once, for the spread of its rating difference.
    std::vector<std::uint64_t> keys;
    if (settings.every_pair) {
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + 1; b < n && included[a]; ++b) {
                if (included[b])
                    keys.push_back(pair_key(static_cast<int>(a), static_cast<int>(b)));
            }
        }
    } else {
        keys.reserve(real.size());
        for (const PairResults &pair : real)
            keys.push_back(pair_key(pair.white, pair.black));
    }
    // Sorting lets unique drop the second key of a pair that met with both colours, and gives
    // pair_sd the order difference_sd searches by.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    // Sums of deviations from the real fit, which keeps the squares small.
    std::vector<double> sum(n, 0.0), squares(n, 0.0);
    std::vector<double> pair_sum(keys.size(), 0.0), pair_squares(keys.size(), 0.0);
    double wa_sum = 0, wa_squares = 0;

    LogisticOptions fit = settings.fit;
    fit.on_step = nullptr;
    fit.start_ratings = ratings;
    fit.start_white_advantage = white_advantage;
    Random random(settings.seed);
    std::vector<PairResults> simulated(real.size());
    for (int t = 0; t < settings.tournaments; ++t) {
        for (std::size_t k = 0; k < real.size(); ++k)
            simulated[k] = draw_pairing(real[k].white, real[k].black, real[k].games(), odds[k], random);
        const LogisticResult refit = fit_logistic(player_count, simulated, included, fit);
        if (settings.on_tournament)
            settings.on_tournament(t + 1, settings.tournaments);
        // A failed refit adds to no sum and not to result.tournaments, the count spread divides
        // by.
        if (!refit.ok) {
            ++result.failed;
            continue;
        }
        ++result.tournaments;
        for (std::size_t p = 0; p < n; ++p) {
            if (!included[p])
                continue;
            const double d = refit.ratings[p] - ratings[p];
            sum[p] += d;
            squares[p] += d * d;
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const int a = static_cast<int>(keys[k] >> 32);
            const int b = static_cast<int>(keys[k] & 0xffffffffu);
            // Taken within each tournament because the errors of two players can move together: if
            // both refit 10 too high, their difference is off by 0.
            const double d = (refit.ratings[a] - ratings[a]) - (refit.ratings[b] - ratings[b]);
            pair_sum[k] += d;
            pair_squares[k] += d * d;
        }
        const double w = refit.white_advantage - white_advantage;
        wa_sum += w;
        wa_squares += w * w;
    }
    // Players left out have zero sums and so get 0, as does everyone with fewer than two
    // successful refits.
    for (std::size_t p = 0; p < n; ++p)
        result.rating_sd[p] = spread(sum[p], squares[p], result.tournaments);
    result.pair_sd.reserve(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k)
        result.pair_sd.emplace_back(keys[k], spread(pair_sum[k], pair_squares[k], result.tournaments));
    result.white_advantage_sd = spread(wa_sum, wa_squares, result.tournaments);
    return result;
}

}  // namespace ratingcore
