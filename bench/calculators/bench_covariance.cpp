// bench_covariance PGN | bench_covariance --synthetic ENGINES GAMES
// Times the ratings' covariance from the model (diagonal, and the pairs the
// tournament view shows: every pair up to 400 engines, else neighbours in the
// ranking and every pair that met) after an `ordo -W` fit, in process: the
// reading of the games, the fit and the covariance, each on its own line.
// --synthetic builds a pool in memory instead: ENGINES engines, GAMES games,
// each engine meeting opponents near it in strength, as long archives of
// events do.

#include "ratingcore/game_table.h"
#include "ratingcore/logistic_fit.h"
#include "ratingcore/model_covariance.h"
#include "ratingcore/pgn_reader.h"
#include "ratingcore/pool_check.h"
#include "ratingcore/simulation.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Takes one pool of games through loading, filtering, the fit and the covariance, and ends with
// exit code 1 at the first stage that fails or 2 on wrong arguments. A player keeps one index
// throughout: the flags in `included` and `fixed`, the fitted ratings and the covariance queries
// all use it, while `order` holds the rated indices by rank. Filtering has to precede the fit, and
// the covariance has to receive the same flags, ratings and options as the fit. The filtering
// falls between two clocks, so no printed time contains it.
double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ratingcore::GameTable synthetic(int engines, long games)
{
    ratingcore::GameTable table;
    for (int p = 0; p < engines; ++p)
        table.intern("Engine " + std::to_string(p));
    // The seed is fixed, so the same ENGINES and GAMES give the same pool, and times and checksums
    // can be compared between runs.
    ratingcore::Random random(2048);
    for (long g = 0; g < games; ++g) {
        const int a = static_cast<int>(random.next() % engines);
        const int step = 1 + static_cast<int>(random.next() % 64);
        const int b = (a + step) % engines;
        // Ratings 3 points apart in index order.
        const ratingcore::GameOdds odds = ratingcore::game_odds(3.0 * (b - a), 0.5);
        const double u = random.uniform();
        // One draw picks the outcome by cumulative share: with a white win at 0.4 and a draw at
        // 0.3, u = 0.65 is past 0.4 but below 0.7, hence a draw.
        const ratingcore::Outcome outcome = u < odds.white_win               ? ratingcore::Outcome::WhiteWin
                                            : u < odds.white_win + odds.draw ? ratingcore::Outcome::Draw
                                                                             : ratingcore::Outcome::BlackWin;
        if (g % 2)
            table.add_game(a, b, outcome);
        else
            table.add_game(b, a, outcome);
    }
    return table;
}

}  // namespace

int main(int argc, char **argv)
{
    ratingcore::GameTable table;
    // Started ahead of the branch, so with --synthetic the "read" figure is the time to generate
    // the pool.
    const auto read_start = std::chrono::steady_clock::now();
    if (argc == 4 && std::strcmp(argv[1], "--synthetic") == 0) {
        table = synthetic(std::atoi(argv[2]), std::atol(argv[3]));
    } else if (argc == 2) {
        std::string error;
        if (!ratingcore::read_pgn_file(argv[1], table, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    } else {
        std::fprintf(stderr, "usage: %s PGN | %s --synthetic ENGINES GAMES\n", argv[0], argv[0]);
        return 2;
    }
    const double read = seconds_since(read_start);

    const int n = table.player_count();
    std::vector<char> included = ratingcore::players_with_games(table);
    const std::vector<char> fixed(n, 0);
    // A player who won or lost every game has no finite maximum-likelihood rating. This clears
    // such players in `included`, so it must run before the pool check and the fit.
    ratingcore::remove_all_wins_and_losses(table, included, fixed);
    if (ratingcore::find_pool_problem(table, included, fixed).kind != ratingcore::PoolProblem::Kind::None) {
        std::fprintf(stderr, "the pool has no finite ratings\n");
        return 1;
    }
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = true;
    const auto fit_start = std::chrono::steady_clock::now();
    const ratingcore::LogisticResult fit = ratingcore::fit_logistic(table, included, options);
    const double fit_time = seconds_since(fit_start);
    if (!fit.ok) {
        std::fprintf(stderr, "%s\n", fit.error.c_str());
        return 1;
    }

    const auto covariance_start = std::chrono::steady_clock::now();
    ratingcore::CovarianceSettings settings;
    // The covariance has to describe the model that was fitted, here one with the white advantage
    // estimated as well.
    settings.fit = options;
    const ratingcore::RatingCovariance covariance =
        ratingcore::model_covariance(n, table.pairs(), included, fit.ratings, fit.white_advantage, settings);
    if (!covariance.ok()) {
        std::fprintf(stderr, "%s\n", covariance.error().c_str());
        return 1;
    }
    std::vector<int> order;
    for (int p = 0; p < n; ++p) {
        if (included[p])
            order.push_back(p);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return fit.ratings[a] > fit.ratings[b]; });
    // The sum is printed at the end, so every queried value is used and a changed result shows up
    // as a different checksum.
    double checksum = 0;
    std::size_t pairs = 0;
    for (int p : order)
        checksum += covariance.margin(p);
    // At the limit, 400 engines make 400 * 399 / 2 = 79,800 pairs.
    if (order.size() <= 400) {
        for (std::size_t i = 0; i < order.size(); ++i)
            for (std::size_t j = i + 1; j < order.size(); ++j, ++pairs)
                checksum += covariance.difference_variance(order[i], order[j]);
    } else {
        for (std::size_t i = 0; i + 1 < order.size(); ++i, ++pairs)
            checksum += covariance.difference_variance(order[i], order[i + 1]);
        for (const ratingcore::PairResults &pair : table.pairs()) {
            // The table can still hold games of players left out of the fit, who have no rating to
            // query. Ranking neighbours who also met are queried again here and counted again in
            // `pairs`.
            if (included[pair.white] && included[pair.black]) {
                checksum += covariance.difference_variance(pair.white, pair.black);
                ++pairs;
            }
        }
    }
    const double covariance_time = seconds_since(covariance_start);

    rusage usage{};
    // The peak covers the whole process, loading included, not the covariance alone. Linux gives
    // it in KiB, hence the division by 1024.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("engines: %zu\n", order.size());
    std::printf("games: %llu\n", static_cast<unsigned long long>(table.games()));
    std::printf("read: %.3f s\n", read);
    std::printf("fit: %.3f s\n", fit_time);
    std::printf("covariance: %.3f s (%s, %zu pairs; checksum %.6g)\n", covariance_time,
                covariance.dense() ? "dense" : "sparse", pairs, checksum);
    std::printf("peak RSS: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
