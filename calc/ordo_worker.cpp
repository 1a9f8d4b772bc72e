#include "calc/ordo_worker.h"

OrdoWorker::OrdoWorker(const QStringList &cmd_, const QString &out_txt_, QObject *parent)
    : QThread(parent), cmd(cmd_), out_txt(out_txt_)
{
}

OrdoWorker::~OrdoWorker() = default;

void OrdoWorker::request_stop()
{
    _stop = true;
}

void OrdoWorker::run()
{
}
