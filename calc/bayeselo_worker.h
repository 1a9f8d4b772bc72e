#pragma once

#include <QString>

#include "calc/calc_worker.h"
#include "calc/game_rules.h"

#include <QStringList>
#include "tournament/calculator_los.h"

// Runs BayesElo once in its own thread on the PGN under a temporary name
// without blanks (a link to it, or a copy where no link can be made), feeding
// it the command script, with a time limit; converts its ratings table into a
// rating list text and writes it to the output path.
class BayesEloWorker final : public CalcWorker
{
    Q_OBJECT

public:
    BayesEloWorker(const QString &exe, const QString &pgn, const QString &out_txt,
                   const QString &anchor_name = QString(), int anchor_elo = 0,
                   QObject *parent = nullptr);
    ~BayesEloWorker() override;

    const QString exe;
    const QString pgn;
    const QString out_txt;
    const QString anchor_name;  // as given: bayeselo_script trims it
    const int anchor_elo;

    // By default the limit grows with the PGN's size (bayeselo_time_limit_ms);
    // tests shorten it.
    void set_time_limit_ms(qint64 ms) { _time_limit_ms = ms; }

    // Several PGNs (each copied and read by its own readpgn line), and the
    // rules on the games: with aliases or engines picked, one temporary PGN
    // holds the games kept, under their main names. The engines with fewer
    // games than the rules' minimum leave the list, their games counted.
    void set_games(const QStringList &pgns, const GameRules &rules)
    {
        _pgns = pgns;
        _rules = rules;
    }

    // The script written to BayesElo's standard input (bayeselo_script);
    // names the copy bare.
    QString _build_stdin(const QString &copy_name) const;
    QString _build_stdin(const QStringList &copy_names) const;

signals:
    // BayesElo's console, a line at a time as it prints it.
    void log(const QString &text);
    // The script's command BayesElo has started on (BayesEloPhase).
    void phase_changed(const QString &command);
    // BayesElo's own los matrix, when it printed one, just before finished.
    void likelihood(const CalculatorLos &matrix);
    void finished(const QString &rating_text);
    void error(const QString &message);

protected:
    void run() override;

private:
    // 0: from the size of the games read.
    qint64 _time_limit_ms = 0;
    QStringList _pgns;
    GameRules _rules;
};
