/*
 * Interprets the commands of two contexts, with one flag deciding which handler gets a line. Games
 * pile up in one table, mm fits ratings to them, and the other rating commands read that fit, so
 * they refuse to run until mm has succeeded. Margins are kept beside the fit, and an empty vector
 * means they have yet to be computed. Vectors in the fit are indexed by the game table's player
 * numbers, so entering the rating context starts from a blank fit. A failed command is reported
 * and remembered, but the script goes on.
 */
#include "session.h"

#include "ratings_table.h"

#include "ratingcore/head_to_head.h"
#include "ratingcore/pgn_reader.h"
#include "ratingcore/superiority.h"
#include "ratingcore/trimmed.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>

namespace bayeselo {

namespace {

using ratingcore::trimmed;

const char *const kResultSetPrompt = "ResultSet>";
const char *const kRatingPrompt = "ResultSet-EloRating>";

// Strips one surrounding pair of quotes, so a file or player name may be given quoted. The size
// test keeps a lone quote from serving as both ends.
std::string unquoted(const std::string &s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

// The whole text must be a finite number: "12x", "nan" and an overflowing "1e999" are refused, and
// *value is then left untouched. Empty text needs its own test, because strtod would stop at its
// terminator and look successful with 0.
bool read_number(const std::string &text, double *value)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// Elapsed time the way BayesElo shows it: hours:minutes:seconds,hundredths.
std::string clock_text(std::chrono::steady_clock::duration elapsed)
{
    // Works in hundredths of a second, the rest cut off: 83456 ms become 8345, shown as
    // 00:01:23,45.
    const long long cs = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%02lld", cs / 360000, cs / 6000 % 60, cs / 100 % 60,
                  cs % 100);
    return text;
}

}  // namespace

// Only a reference is held, so the stream must outlive the session.
Session::Session(std::ostream &out) : out_(out) {}

int Session::run(std::istream &in)
{
    std::string line;
    for (;;) {
        // Flushed before the blocking read, so that a program driving this one through a pipe sees
        // the prompt.
        out_ << (in_rating_ ? kRatingPrompt : kResultSetPrompt) << std::flush;
        if (!std::getline(in, line))
            break;
        const std::string text = trimmed(line);
        const std::size_t space = text.find_first_of(" \t");
        // With no blank in the line, `space` is npos and the whole text is the command.
        const std::string command = text.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : trimmed(text.substr(space));
        if (command.empty())
            continue;
        // Tested before the x below, so that x in the rating context reaches its handler and
        // leaves that context without ending the run.
        if (in_rating_) {
            rating_command(command, rest);
            continue;
        }
        if (command == "x")
            break;
        result_set_command(command, rest);
    }
    // Ends the line on which the last prompt still stands.
    out_ << '\n' << std::flush;
    return failed_ ? 3 : 0;
}

// The message goes to the same stream as normal output. The flag is never cleared, so one failure
// fixes the exit code at 3 even if later commands succeed. Unknown commands do not come through
// here and leave the exit code alone.
void Session::problem(const std::string &message)
{
    out_ << message << '\n';
    failed_ = true;
}

void Session::result_set_command(const std::string &command, const std::string &rest)
{
    if (command == "readpgn") {
        read_pgn(unquoted(rest));
    } else if (command == "elo") {
        // Games may have been read since the last fit, adding players its vectors have no entries
        // for. Fit, margins and offset therefore start afresh, while the games and the model's
        // parameters carry over.
        in_rating_ = true;
        fit_ = {};
        margins_.clear();
        offset_ = 0;
        offset_player_ = -1;
    } else {
        out_ << "Unknown command: " << command << " (readpgn FILE, elo, x)\n";
    }
}

void Session::rating_command(const std::string &command, const std::string &rest)
{
    if (command == "x") {
        // Only the context changes; the fit stays in memory until the next elo clears it.
        in_rating_ = false;
    } else if (command == "mm") {
        // Arguments draw a note, yet the fit still runs and the command does not count as failed.
        if (!rest.empty())
            out_ << "mm: arguments ignored; set advantage and drawelo instead\n";
        minorize_maximize();
    } else if (command == "exactdist") {
        exact_distribution();
    } else if (command == "offset") {
        offset(rest);
    } else if (command == "ratings") {
        print_ratings();
    } else if (command == "los") {
        print_los();
    } else if (command == "advantage" || command == "drawelo" || command == "prior") {
        set_parameter(command, rest);
    } else {
        out_ << "Unknown command: " << command
             << " (mm, exactdist, offset ELO [NAME], ratings, los, advantage, drawelo, prior, x)\n";
    }
}

void Session::read_pgn(const std::string &file)
{
    if (file.empty()) {
        problem("readpgn: no file name");
        return;
    }
    // The table accumulates over several files, so this file's share is a difference: 100 games
    // before and 140 after report 40.
    const std::uint64_t games_before = games_.games();
    const std::uint64_t skipped_before = games_.skipped();
    std::string error;
    if (!ratingcore::read_pgn_file(file, games_, &error)) {
        problem(error);
        return;
    }
    out_ << games_.games() - games_before << " game(s) loaded, " << games_.skipped() - skipped_before
         << " game(s) with unknown result ignored.\n";
}

void Session::minorize_maximize()
{
    const auto start = std::chrono::steady_clock::now();
    // Margins belong to the fit they were computed from. Left in place, they would be printed
    // beside the new ratings, since print_ratings computes them only when the vector is empty.
    margins_.clear();
    // Replaces the previous fit even on failure, after which the commands that need ratings refuse
    // until another mm succeeds.
    fit_ = ratingcore::fit_bayes(games_, model_);
    if (!fit_.ok) {
        problem(games_.games() == 0 ? std::string("no games loaded") : fit_.error);
        return;
    }
    out_ << clock_text(std::chrono::steady_clock::now() - start) << '\n';
}

void Session::exact_distribution()
{
    if (!fit_.ok) {
        problem("exactdist: no ratings yet, run mm first");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    // Stored for print_ratings, which then has no need to compute them itself.
    margins_ = ratingcore::exact_margins(games_, model_, fit_.ratings, fit_.rated);
    out_ << "0 left    " << clock_text(std::chrono::steady_clock::now() - start) << "              \n";
}

// Everything after the first blank is the name, so a name with blanks works with or without
// quotes: 2800 "Fjord 12" gives 2800 and Fjord 12. The offset changes only once all checks have
// passed, so a refused command keeps the earlier one.
void Session::offset(const std::string &rest)
{
    const std::size_t space = rest.find_first_of(" \t");
    const std::string number = rest.substr(0, space);
    const std::string name = space == std::string::npos ? std::string() : unquoted(trimmed(rest.substr(space)));
    double elo = 0;
    if (!read_number(number, &elo)) {
        problem("offset: expected offset ELO [NAME]");
        return;
    }
    if (!fit_.ok) {
        problem("offset: no ratings yet, run mm first");
        return;
    }
    if (name.empty()) {
        // Without a name the average rating becomes ELO.
        offset_ = elo;
        offset_player_ = -1;
        return;
    }
    const int player = games_.find(name);
    // The sign test must come first, as a negative number cannot index `rated`. A player the fit
    // left unrated is reported like an unknown one.
    if (player < 0 || !fit_.rated[player]) {
        problem("offset: no player named " + name);
        return;
    }
    offset_ = elo;
    offset_player_ = player;
}

void Session::print_ratings()
{
    if (!fit_.ok) {
        problem("ratings: no ratings yet, run mm first");
        return;
    }
    // Makes exactdist optional before ratings.
    if (margins_.empty())
        margins_ = ratingcore::exact_margins(games_, model_, fit_.ratings, fit_.rated);

    const int n = games_.player_count();
    std::vector<double> opponent_sum(n, 0.0);
    std::vector<TableRow> by_player(n);
    // Each pair feeds both players, weighting the opponent's rating by the games played. Ten games
    // against 50 and thirty against -10 sum to 200, an average of 5 over 40 games.
    for (const ratingcore::PairResults &p : games_.pairs()) {
        const double g = static_cast<double>(p.games());
        opponent_sum[p.white] += g * fit_.ratings[p.black];
        opponent_sum[p.black] += g * fit_.ratings[p.white];
        by_player[p.white].record += ratingcore::white_side(p);
        by_player[p.black].record += ratingcore::black_side(p);
    }
    const std::vector<int> order = ranked_players();
    // Printed figures are the model's times its scale, placed so that the
    // offset's player (or the average) sits at the offset.
    const double scale = ratingcore::printed_scale(model_);
    // With scale 1, an offset of 2800 and a chosen player rated 50, that player prints as 2800 and
    // one rated 20 as 2770. Without a player, a model rating of 0 prints as the offset.
    const double reference = offset_player_ >= 0 ? fit_.ratings[offset_player_] : 0.0;
    const auto printed = [&](double rating) { return offset_ + scale * (rating - reference); };
    std::vector<TableRow> rows;
    for (int p : order) {
        TableRow row = by_player[p];
        row.name = games_.names()[p];
        row.elo = printed(fit_.ratings[p]);
        // Margins are distances, so they take the scale but not the offset.
        row.plus = scale * margins_[p].plus;
        row.minus = scale * margins_[p].minus;
        row.opponents = printed(opponent_sum[p] / static_cast<double>(row.record.games()));
        rows.push_back(row);
    }
    out_ << ratings_table(rows);
}

// Needs a successful fit. The stable sort leaves equal ratings in player-number order, so both
// tables list ties alike.
std::vector<int> Session::ranked_players() const
{
    std::vector<int> order;
    for (int p = 0; p < games_.player_count(); ++p) {
        if (fit_.rated[p])
            order.push_back(p);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return fit_.ratings[a] > fit_.ratings[b]; });
    return order;
}

void Session::print_los()
{
    if (!fit_.ok) {
        problem("los: no ratings yet, run mm first");
        return;
    }
    const std::vector<int> order = ranked_players();
    const std::vector<double> covariance =
        ratingcore::rating_covariance(games_, model_, fit_.ratings, fit_.rated);
    // The covariance matrix is indexed by player number, so its row length is the count of all
    // players, not just of the ranked ones.
    const std::size_t n = static_cast<std::size_t>(games_.player_count());
    std::vector<std::string> names;
    std::vector<int> percent;
    for (int a : order) {
        names.push_back(games_.names()[a]);
        for (int b : order) {
            const std::size_t i = static_cast<std::size_t>(a);
            const std::size_t j = static_cast<std::size_t>(b);
            // The spread of a difference counts how the two ratings move together.
            const double variance = covariance[i * n + i] + covariance[j * n + j] - 2 * covariance[i * n + j];
            const double difference = fit_.ratings[a] - fit_.ratings[b];
            // A player against itself has variance 0, and rounding could push a tiny variance
            // below 0, where the square root would be NaN; both pass 0. The diagonal is still
            // stored, to keep the row-major square that los_table indexes.
            const double p =
                ratingcore::superiority_probability(difference, variance > 0 ? std::sqrt(variance) : 0.0);
            // Cut to the whole per cent below, as BayesElo prints it: rounding
            // puts 8 of the 56 figures of the league one above BayesElo's.
            percent.push_back(static_cast<int>(std::floor(100 * p)));
        }
    }
    out_ << los_table(names, percent);
}

// Without a value it prints the current one. The last branch of each choice stands for prior,
// which relies on rating_command passing only these three names.
void Session::set_parameter(const std::string &command, const std::string &rest)
{
    double value = 0;
    if (rest.empty()) {
        const double current = command == "advantage" ? model_.advantage
                               : command == "drawelo" ? model_.draw_elo
                                                      : model_.prior;
        out_ << command << " = " << current << '\n';
        return;
    }
    // Drawelo must be above 0 and prior may be 0, while advantage may be any finite number,
    // negative included. A refused value leaves the model as it was.
    if (!read_number(rest, &value) || (command == "drawelo" && value <= 0) || (command == "prior" && value < 0)) {
        problem(command + ": not a usable value: " + rest);
        return;
    }
    if (command == "advantage")
        model_.advantage = value;
    else if (command == "drawelo")
        model_.draw_elo = value;
    else
        model_.prior = value;
}

}  // namespace bayeselo
