/*
 * Keeps one rating list per output in the settings, written as rating list text under a hashed
 * path, beside a list of those keys with the last saved first. Saving moves a key to the front and
 * drops the lists that fall off the end; loading leaves the order alone. A blank output is skipped
 * throughout, since it would otherwise resolve to a key of the current directory.
 */
#include "results/previous_rankings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

const QString kGroup = QStringLiteral("previous_rankings");
const QString kOrder = QStringLiteral("order");

// A settings key for any path: the store's keys cannot hold every character
// a path may (slashes separate its groups).
QString key_of(const QString &output)
{
    // "a/../b.csv" and "b.csv" give one key from the same working directory; symbolic links are
    // not resolved.
    const QString path = QDir::cleanPath(QFileInfo(output).absoluteFilePath());
    return QStringLiteral("r") + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
}

}  // namespace

PreviousRankings::PreviousRankings(QSettings &settings) : _settings(settings) {}

QList<RatingEntry> PreviousRankings::load(const QString &output) const
{
    if (output.trimmed().isEmpty())
        return {};
    const QString text = _settings.value(kGroup + QLatin1Char('/') + key_of(output)).toString();
    return text.isEmpty() ? QList<RatingEntry>() : parse_rating_list(text);
}

void PreviousRankings::save(const QString &output, const QList<RatingEntry> &entries)
{
    if (output.trimmed().isEmpty())
        return;
    const QString key = key_of(output);
    _settings.beginGroup(kGroup);
    QStringList order = _settings.value(kOrder).toStringList();
    // Removed before it is put in front, so saving an output again neither lists it twice nor
    // pushes another out.
    order.removeAll(key);
    order.prepend(key);
    // A seventeenth output drops the key saved longest ago together with its list, so no list
    // stays behind without a place in the order.
    while (order.size() > kKept)
        _settings.remove(order.takeLast());
    _settings.setValue(kOrder, order);
    // The rating list layout keeps rank, name and rating, all a move needs.
    _settings.setValue(key, write_rating_list(entries));
    _settings.endGroup();
    _settings.sync();
}

void PreviousRankings::forget(const QString &output)
{
    if (output.trimmed().isEmpty())
        return;
    const QString key = key_of(output);
    _settings.beginGroup(kGroup);
    if (_settings.contains(key)) {
        QStringList order = _settings.value(kOrder).toStringList();
        order.removeAll(key);
        _settings.setValue(kOrder, order);
        _settings.remove(key);
    }
    _settings.endGroup();
    _settings.sync();
}
