#pragma once

#include "ratingcore/bayes_fit.h"
#include "ratingcore/game_table.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace bayeselo {

// BayesElo's command interpreter: the result-set context (readpgn, elo, x)
// and, entered with elo, the rating context (mm, exactdist, offset, ratings,
// advantage, drawelo, prior, x). Each command is read after its context's
// prompt; output follows the prompt on the same line, as BayesElo prints it.
class Session {
public:
    explicit Session(std::ostream &out);

    // Runs commands until x in the result-set context or the end of input.
    // Returns the exit code: 0, or 3 when a command failed.
    int run(std::istream &in);

private:
    void result_set_command(const std::string &command, const std::string &rest);
    void rating_command(const std::string &command, const std::string &rest);
    void read_pgn(const std::string &file);
    void minorize_maximize();
    void exact_distribution();
    void offset(const std::string &rest);
    void print_ratings();
    void print_los();
    // The rated players, highest rating first: the table's order.
    std::vector<int> ranked_players() const;
    void set_parameter(const std::string &command, const std::string &rest);
    void problem(const std::string &message);

    std::ostream &out_;
    ratingcore::GameTable games_;
    bool in_rating_ = false;
    bool failed_ = false;

    ratingcore::BayesModel model_;
    ratingcore::BayesFit fit_;
    std::vector<ratingcore::Margins> margins_;
    double offset_ = 0;       // printed rating of the offset's player, or of the average
    int offset_player_ = -1;  // -1: the average
};

}  // namespace bayeselo
