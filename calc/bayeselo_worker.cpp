#include "calc/bayeselo_worker.h"

BayesEloWorker::BayesEloWorker(const QString &exe_, const QString &pgn_, const QString &out_txt_,
                               const QString &anchor_name_, int anchor_elo_, QObject *parent)
    : QThread(parent), exe(exe_), pgn(pgn_), out_txt(out_txt_), anchor_name(anchor_name_.trimmed()),
      anchor_elo(anchor_elo_)
{
}

BayesEloWorker::~BayesEloWorker() = default;

void BayesEloWorker::request_stop()
{
    _stop = true;
}

void BayesEloWorker::run()
{
}
