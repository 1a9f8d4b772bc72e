#pragma once

#include <QAtomicInt>
#include <QString>
#include <QStringList>

#include "calc/calc_worker.h"
#include "tournament/calculator_los.h"

// Runs Ordo once in its own thread: forwards each console line as soon as its
// line end arrives, judges the exit code (0 and 1 succeed, unless the console
// showed Ordo refusing a pool whose games do not connect every engine) and
// reads back the rating list text. Exactly one of finished or error ends every run, unless
// the run was stopped with request_stop().
class OrdoWorker final : public CalcWorker
{
    Q_OBJECT

public:
    OrdoWorker(const QStringList &cmd, const QString &out_txt, QObject *parent = nullptr);
    ~OrdoWorker() override;

    const QStringList cmd;
    const QString out_txt;

    // Where this run asked Ordo for its -C matrix; set before start(). Read
    // back after a run with a rating list; removing it is the caller's.
    void set_cfs_path(const QString &path) { _cfs_path = path; }

    // Ordo's exit code, set before finished is emitted (0 until then).
    int exit_code() const { return _exit_code.loadAcquire(); }

signals:
    void log(const QString &line);
    // Ordo's own matrix, read from the -C file, just before finished.
    void likelihood(const CalculatorLos &matrix);
    // Hides QThread::finished() on purpose: connect with explicit member pointers.
    void finished(const QString &rating_text);
    void error(const QString &message);

protected:
    void run() override;

private:
    QAtomicInt _exit_code{0};
    QString _cfs_path;
};
