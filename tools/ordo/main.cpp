// ordo: rates the engines of a PGN by maximum likelihood, with Ordo's command
// line, rating list layout and progress output.

#include "anchors_file.h"
#include "game_input.h"
#include "game_selection.h"
#include "options.h"
#include "report.h"

#include "ratingcore/game_table.h"
#include "ratingcore/logistic_fit.h"
#include "ratingcore/model_covariance.h"
#include "ratingcore/pgn_reader.h"
#include "ratingcore/pool_check.h"
#include "ratingcore/simulation.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <optional>

namespace {

bool quiet = false;

// Progress on standard output unless -q. Arguments are forwarded as they
// are, no va_list in between; a pattern without arguments is plain text.
template <typename... Args>
void say(const char *pattern, Args... args)
{
    if (quiet)
        return;
    if constexpr (sizeof...(Args) == 0)
        std::fputs(pattern, stdout);
    else
        std::printf(pattern, args...);
}

// Takes back an output of this run. Only a plain file: a device, a pipe or
// a link given as the output (/dev/stdout, say) is left alone.
void discard(const std::string &path)
{
    std::error_code ignored;
    if (std::filesystem::symlink_status(path, ignored).type() == std::filesystem::file_type::regular)
        std::filesystem::remove(path, ignored);
}

int fail(int code, const std::string &reason)
{
    std::fflush(stdout);
    std::fprintf(stderr, "ordo: %s\n", reason.c_str());
    return code;
}

bool write_file(const std::string &path, const std::string &text, std::string *error)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int saved = errno;
    if (std::fclose(file) != 0 || !written) {
        *error = "cannot write " + path + ": " + std::strerror(written ? errno : saved);
        discard(path);  // a cut-off list must not pass for a whole one
        return false;
    }
    return true;
}

// Opens the reason of every pool whose games leave some rating undetermined,
// in the words real Ordo uses for it, so that a caller can tell these apart.
const char *const kNotConnected = "not well connected by games; ";

// After the reason: every group of a split pool, one line each, so that the
// user sees where games are missing.
void name_groups(const ratingcore::GameTable &table, const std::vector<std::vector<int>> &groups)
{
    const std::size_t shown = std::min<std::size_t>(groups.size(), 10);
    for (std::size_t g = 0; g < shown; ++g)
        std::fprintf(stderr, "ordo: group %zu of %zu: %s\n", g + 1, groups.size(),
                     ratingcore::named_players(groups[g], table, 6).c_str());
    if (groups.size() > shown)
        std::fprintf(stderr, "ordo: and %zu more groups\n", groups.size() - shown);
}

void list_players(const ratingcore::GameTable &table, const std::vector<int> &players)
{
    for (int p : players)
        say("   %s\n", table.names()[p].c_str());
}

}  // namespace

int main(int argc, char **argv)
{
    ordo::Options options;
    std::string error;
    if (!ordo::parse_options(argc, argv, options, error))
        return fail(ordo::kExitUsage, error);
    if (options.help) {
        std::fputs(ordo::usage_text(), stdout);
        return ordo::kExitOk;
    }
    quiet = options.quiet;

    ordo::GameSelection selection;
    if (!ordo::read_selection(options, &selection, &error))
        return fail(ordo::kExitUsage, error);

    // Anchors go by main name: an engine anchored under two spellings is one anchor.
    std::vector<ordo::Anchor> anchors;
    if (!options.anchors_file.empty() && !ordo::read_anchors_file(options.anchors_file, &anchors, &error))
        return fail(ordo::kExitUsage, error);
    if (!options.anchor_name.empty())
        anchors.push_back({options.anchor_name, options.average});
    std::vector<ordo::Anchor> distinct;
    for (const ordo::Anchor &anchor : anchors) {
        const std::string &name = selection.main_name(anchor.name);
        const auto same = std::find_if(distinct.begin(), distinct.end(),
                                       [&](const ordo::Anchor &a) { return a.name == name; });
        if (same == distinct.end())
            distinct.push_back({name, anchor.elo});
        else if (same->elo != anchor.elo)
            return fail(ordo::kExitUsage, "\"" + name + "\" is anchored twice with different ratings");
    }
    anchors.swap(distinct);

    std::vector<std::string> pgns;
    if (!ordo::pgn_paths(options, &pgns, &error))
        return fail(ordo::kExitInput, error);
    std::string source = pgns.front();
    for (std::size_t f = 1; f < pgns.size(); ++f)
        source += ", " + pgns[f];

    ratingcore::GameTable table;
    for (std::size_t f = 0; f < pgns.size(); ++f) {
        // A blank line between files; one file reads as it always did.
        if (f > 0)
            say("\n");
        say("\nFile: %s\nLoading data (2000 games x dot): ", pgns[f].c_str());
        std::fflush(stdout);
        const bool read = ratingcore::read_pgn_file(pgns[f], table, &error, 2000, [](std::uint64_t seen) {
            say(seen % 100000 == 0 ? ".\n" : ".");
            std::fflush(stdout);
        });
        if (!read) {
            say("\n\n|\n\n");
            const bool listed = f > 0 || options.pgn.empty();
            return fail(ordo::kExitInput, listed ? error + " (listed in " + options.pgn_list + ")" : error);
        }
    }
    say("\n\n|\n\n");
    if (!selection.changes_nothing())
        table = ordo::select_games(table, selection);
    if (table.games() == 0)
        return fail(ordo::kExitInput, "no rated games in " + source + " (results 1-0, 0-1, 1/2-1/2)");

    const int n = table.player_count();
    std::vector<char> included = ratingcore::players_with_games(table);
    std::vector<char> fixed(n, 0);
    ratingcore::LogisticOptions fit_options;
    for (const ordo::Anchor &anchor : anchors) {
        const int p = table.find(anchor.name);
        if (p < 0 || !included[p])
            return fail(ordo::kExitInput, "anchor \"" + anchor.name + "\" is not among the games of " + source);
        fixed[p] = 1;
        fit_options.anchors.emplace_back(p, anchor.elo);
    }

    const std::uint64_t games = table.games();
    say("Total games         %11llu\n", static_cast<unsigned long long>(games));
    say(" - White wins       %11llu\n", static_cast<unsigned long long>(table.white_wins()));
    say(" - Draws            %11llu\n", static_cast<unsigned long long>(table.draws()));
    say(" - Black wins       %11llu\n", static_cast<unsigned long long>(table.black_wins()));
    say(" - Truncated/Discarded %8llu\n", static_cast<unsigned long long>(table.skipped()));
    // Distinct (white, black) pairings per game: how much the games repeat.
    say("Unique head to head %11.2f%%\n", 100.0 * table.pairs().size() / static_cast<double>(games));
    if (anchors.empty()) {
        say("Reference rating    %8.1f (average of the pool)\n\n", options.average);
    } else {
        say("Reference rating     --> not fixed, determined by anchors\n\n");
        for (const ordo::Anchor &anchor : anchors)
            say("Anchoring, %s --> %.1f\n", anchor.name.c_str(), anchor.elo);
    }
    say("Loose Anchors = none\nRelative Anchors = none\n\n\n");

    const int without_games = static_cast<int>(std::count(included.begin(), included.end(), 0));
    const ratingcore::Removed removed = ratingcore::remove_all_wins_and_losses(table, included, fixed);
    say("players with no games = %d\n", without_games);
    say("players with all wins = %zu\n", removed.all_wins.size());
    list_players(table, removed.all_wins);
    say("players w/ all losses = %zu\n", removed.all_losses.size());
    list_players(table, removed.all_losses);
    if (!removed.all_wins.empty() || !removed.all_losses.empty())
        say("(no finite rating exists for these; they are left out of the list)\n");
    say("\n");

    const ratingcore::PoolProblem problem = ratingcore::find_pool_problem(table, included, fixed);
    if (problem.kind == ratingcore::PoolProblem::Kind::NoGames)
        return fail(ordo::kExitNoRatings,
                    std::string(kNotConnected) + "no finite ratings: every engine won or lost all of its games");
    if (problem.kind != ratingcore::PoolProblem::Kind::None) {
        const int code = fail(ordo::kExitNoRatings, kNotConnected + ratingcore::describe(problem, table, !anchors.empty()));
        if (problem.kind == ratingcore::PoolProblem::Kind::Split && anchors.empty())
            name_groups(table, ratingcore::linked_groups(table, included));
        return code;
    }

    say("Convergence rating calculation (cycle #1)\n\n");
    say("phase iteration    deviation    resolution\n");
    fit_options.estimate_white_advantage = options.white_advantage;
    fit_options.pool_average = options.average;
    fit_options.on_step = [](const ratingcore::LogisticStep &step) {
        say("%3d%8d%17.9f%14.5f\n", step.step, step.inner, step.deviation, step.largest_change);
        std::fflush(stdout);
    };
    const ratingcore::LogisticResult fit = ratingcore::fit_logistic(table, included, fit_options);
    if (!fit.ok) {
        const bool hint = options.white_advantage && fit.error.rfind("no finite", 0) == 0;
        return fail(ordo::kExitNoRatings, fit.error + (hint ? " (try without -W)" : ""));
    }
    say("done\n\n");
    say("White Advantage = %.1f\nDraw Rate (eq.) = 50.0 %%\n\n\n", fit.white_advantage);

    ratingcore::SimulationResult simulation;
    if (options.simulations > 0) {
        say("Simulated tournaments = %d\n", options.simulations);
        std::fflush(stdout);
        ratingcore::SimulationSettings settings;
        settings.tournaments = options.simulations;
        settings.fit = fit_options;
        settings.every_pair = !options.out_superiority.empty();
        // A counter at each hundredth of the way and at the end, so that a long
        // run shows that it moves without flooding the console.
        settings.on_tournament = [](int done, int total) {
            if (done == total || 100LL * done / total != 100LL * (done - 1) / total) {
                say("Simulation %d/%d\n", done, total);
                std::fflush(stdout);
            }
        };
        simulation = ratingcore::simulate_tournaments(n, table.pairs(), included, fit.ratings, fit.white_advantage,
                                                      settings);
        if (simulation.tournaments < 2)
            return fail(ordo::kExitNoRatings, "no error estimate: the simulated tournaments have no finite ratings");
        // Those left out were the most extreme draws: the errors are then
        // somewhat too small, which the console says.
        if (simulation.failed > 0)
            say("%d of them without finite ratings, left out of the errors\n", simulation.failed);
        say("done\n\n");
    }

    ratingcore::RatingCovariance covariance;
    if (options.model_errors) {
        ratingcore::CovarianceSettings settings;
        settings.fit = fit_options;
        covariance = ratingcore::model_covariance(n, table.pairs(), included, fit.ratings, fit.white_advantage,
                                                  settings);
        if (!covariance.ok())
            return fail(ordo::kExitNoRatings, "no error estimate: " + covariance.error());
        say("Errors from the model's covariance\n\n");
    }

    const std::vector<double> points = table.points_per_player();
    const std::vector<std::uint64_t> played = table.games_per_player();
    std::vector<int> order;
    // -t only thins the lists: the fit has every engine's games.
    for (int p = 0; p < n; ++p) {
        if (included[p] && played[p] >= static_cast<unsigned long long>(options.min_games))
            order.push_back(p);
    }
    // Ratings equal to a millionth of a point tie; ties keep the order in
    // which the engines first appear in the games.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::llround(fit.ratings[a] * 1e6) > std::llround(fit.ratings[b] * 1e6);
    });
    std::vector<ordo::RankedPlayer> ranking;
    ranking.reserve(order.size());
    for (int p : order) {
        // The list's ERROR is a 95 % margin, as Ordo prints it; the head-to-head
        // file keeps the plain standard deviation.
        const double margin = options.simulations > 0 ? ratingcore::kMarginOfOneSd * simulation.rating_sd[p]
            : options.model_errors                    ? covariance.margin(p)
                                                      : 0.0;
        const bool anchored = std::any_of(fit_options.anchors.begin(), fit_options.anchors.end(),
                                          [p](const auto &anchor) { return anchor.first == p; });
        ranking.push_back({p, table.names()[p], fit.ratings[p], points[p], played[p], margin, anchored});
    }

    const bool simulated = options.simulations > 0;
    const bool with_errors = simulated || options.model_errors;
    std::optional<double> white_advantage_sd;
    ordo::DifferenceSd difference_sd;
    if (simulated) {
        white_advantage_sd = simulation.white_advantage_sd;
        difference_sd = [&simulation](int a, int b) { return simulation.difference_sd(a, b); };
    } else if (options.model_errors) {
        white_advantage_sd = std::sqrt(covariance.white_advantage_variance());
        difference_sd = [&covariance](int a, int b) { return std::sqrt(covariance.difference_variance(a, b)); };
    }
    const std::string list = ordo::rating_list_text(ranking, fit.white_advantage, white_advantage_sd);
    std::vector<std::pair<std::string, std::string>> outputs;
    if (!options.out_txt.empty())
        outputs.emplace_back(options.out_txt, list);
    if (!options.out_csv.empty())
        outputs.emplace_back(options.out_csv, ordo::rating_list_csv(ranking, with_errors));
    if (!options.out_head_to_head.empty())
        outputs.emplace_back(options.out_head_to_head,
                             ordo::head_to_head_text(table, ranking, difference_sd));
    // Without simulations or the model there is no spread to judge a difference by.
    if (!options.out_superiority.empty() && difference_sd)
        outputs.emplace_back(options.out_superiority, ordo::superiority_matrix_csv(ranking, difference_sd));
    // All the files or none: a half-written set would mix two runs.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (!write_file(outputs[i].first, outputs[i].second, &error)) {
            for (std::size_t k = 0; k < i; ++k)
                discard(outputs[k].first);
            return fail(ordo::kExitOutput, error);
        }
    }
    if (options.out_txt.empty())
        std::fputs(list.c_str(), stdout);
    say("done!\n");
    return ordo::kExitOk;
}
