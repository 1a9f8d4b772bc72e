#pragma once

#include "results/rating_list.h"

#include <QList>
#include <QString>

class QSettings;

// The ranking each output showed last, kept in the settings under the
// output's absolute path, so that the next run of the same output can tell
// what changed. Kept there rather than beside the output: a run writes no
// file the user did not ask for, and an output on a share that takes no new
// file still remembers. The settings store replaces its file whole, never
// leaving it half-written. Only the outputs used last are kept.
class PreviousRankings
{
public:
    static constexpr int kKept = 16;

    explicit PreviousRankings(QSettings &settings);

    // Empty when the output has none.
    QList<RatingEntry> load(const QString &output) const;
    void save(const QString &output, const QList<RatingEntry> &entries);
    void forget(const QString &output);

private:
    QSettings &_settings;
};
