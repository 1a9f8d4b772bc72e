/*
 * update() only stores its inputs; the first tip() after it builds the matrix, the name lookup and
 * the source line, and later calls reuse them. tip() finds the engine's row by name and words its
 * probability against the row below. The caches are filled from a const method without a lock, so
 * calls must not overlap across threads.
 */
#include "tournament/los_tips.h"

#include "i18n/catalogue.h"
#include "tournament/cell_text.h"

void LosTips::update(const QList<RankedEngine> &ranking, std::shared_ptr<const CrossTable> games,
                     std::shared_ptr<const CalculatorLos> calculator_los)
{
    _ranking = ranking;
    _games = std::move(games);
    _calculator_los = std::move(calculator_los);
    _prepared = false;
    // The old matrix points into the games just released, so it goes with them.
    _los = LosMatrix();
    _place.clear();
}

void LosTips::_prepare() const
{
    _prepared = true;
    _los = LosMatrix(_ranking, _games.get(), _calculator_los);
    // Games not read yet: the head-to-head figures come when they are.
    _known = _los.source() != LosSource::HeadToHead || _games;
    _source_key = los_source_key(_los.source());
    _place.reserve(_ranking.size());
    // The first place of a name that stands twice.
    for (int i = int(_ranking.size()) - 1; i >= 0; --i)
        _place.insert(_ranking.at(i).name, i);
}

QString LosTips::tip(const QString &name) const
{
    if (!_prepared)
        _prepare();
    const int i = _place.value(name, -1);
    // The last engine has none below it.
    if (i < 0 || i + 1 >= _los.size() || !_known)
        return QString();
    const QString next = _los.engine(i + 1).name;
    const std::optional<double> p = _los.at(i, i + 1);
    return p ? i18n::tr("tip_los_next", {{"name", next}, {"p", los_text(*p)}}) + QLatin1Char('\n') + i18n::tr(_source_key)
             : i18n::tr("tip_los_unknown", {{"name", next}});
}
