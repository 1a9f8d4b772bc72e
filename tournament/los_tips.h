#pragma once

#include "results/cell_tips.h"
#include "tournament/cross_table.h"
#include "tournament/los.h"
#include "tournament/ranked_engine.h"

#include <QHash>
#include <QList>

#include <memory>

// The ranking table's Elo tooltips: the likelihood that an engine is stronger
// than the one ranked below it, keyed by the engine's name. What they need is
// worked out at the first tooltip asked for after a change, not at each one.
class LosTips final : public CellTips
{
public:
    // The ranking shown (best first), the games read, if any yet, and the
    // calculator's own matrix, if the run gave one.
    void update(const QList<RankedEngine> &ranking, std::shared_ptr<const CrossTable> games,
                std::shared_ptr<const CalculatorLos> calculator_los);

    QString tip(const QString &name) const override;

private:
    void _prepare() const;

    QList<RankedEngine> _ranking;
    std::shared_ptr<const CrossTable> _games;  // kept alive for _los
    std::shared_ptr<const CalculatorLos> _calculator_los;
    mutable bool _prepared = false;
    mutable LosMatrix _los;
    mutable QHash<QString, int> _place;
    mutable bool _known = false;
    mutable const char *_source_key = nullptr;  // names where the figures come from
};
