/*
 * Picks out of Ordo's console the lines that tell of a badly connected pool and composes the
 * user's message from them. feed takes the lines in printed order, since group lines count only
 * once the reason line has set _refused. message then uses the most detailed facts it has: the
 * listed groups, else the reason, else the bare number of groups.
 */
#include "calc/ordo_refusal.h"

#include "i18n/catalogue.h"
#include "text/number_text.h"

namespace {

// The bundled ordo's reason for such a pool, and its lines naming groups.
const QLatin1String kBundledReason("ordo: not well connected by games; ");
const QLatin1String kBundledGroup("ordo: group ");
const QLatin1String kBundledMoreGroups("ordo: and ");
// Real Ordo's warning box and its count.
const QLatin1String kRealWarning("not well connected");
const QLatin1String kRealGroups("Groups detected:");

// Beyond this many listed groups, only their number is kept.
const int kGroupsKept = 10;

}  // namespace

void OrdoRefusal::feed(const QString &line)
{
    if (line.startsWith(kBundledReason)) {
        _refused = true;
        _reason = line.mid(kBundledReason.size());
        return;
    }
    // The search for ": " starts past the prefix, which holds one itself. "ordo: group 2 of 3: A,
    // B" keeps "A, B".
    if (_refused && line.startsWith(kBundledGroup)) {
        // "ordo: group K of N: names"
        const qsizetype colon = line.indexOf(QLatin1String(": "), kBundledGroup.size());
        if (colon < 0)
            return;
        if (_groups.size() < kGroupsKept)
            _groups.append(line.mid(colon + 2));
        else
            ++_more_groups;
        return;
    }
    if (_refused && line.startsWith(kBundledMoreGroups) && line.endsWith(QLatin1String(" more groups"))) {
        // 12 is the length of " more groups". The number is added to the groups already counted
        // here, and an unreadable one adds 0.
        const QStringView count = QStringView(line).mid(kBundledMoreGroups.size()).chopped(12);
        _more_groups += read_strict_int(count).value_or(0);
        return;
    }
    // The bundled reason line holds these words too, so it must be tested earlier or its reason
    // would be lost.
    if (line.contains(kRealWarning, Qt::CaseInsensitive)) {
        _refused = true;
        return;
    }
    const qsizetype groups = line.indexOf(kRealGroups);
    if (groups >= 0) {
        const std::optional<int> n = read_strict_int(QStringView(line).mid(groups + kRealGroups.size()));
        // A count alone does not mark a refusal; that takes the warning.
        if (n && *n > 1)
            _groups_found = *n;
    }
}

QString OrdoRefusal::message() const
{
    QStringList lines{i18n::tr(QStringLiteral("err_ordo_not_connected"))};
    // Groups are numbered from 1 in the order they were fed.
    for (int g = 0; g < _groups.size(); ++g)
        lines.append(i18n::tr(QStringLiteral("err_ordo_group"), {{"n", g + 1}, {"names", _groups.at(g)}}));
    if (_more_groups > 0)
        lines.append(i18n::tr(QStringLiteral("err_ordo_more_groups"), {{"n", _more_groups}}));
    if (_groups.isEmpty() && !_reason.isEmpty())
        lines.append(i18n::tr(QStringLiteral("err_ordo_reason"), {{"reason", _reason}}));
    if (_groups.isEmpty() && _reason.isEmpty() && _groups_found > 0)
        lines.append(i18n::tr(QStringLiteral("err_ordo_groups_found"), {{"n", _groups_found}}));
    lines.append(i18n::tr(QStringLiteral("err_ordo_try_bayeselo")));
    return lines.join(QLatin1Char('\n'));
}
