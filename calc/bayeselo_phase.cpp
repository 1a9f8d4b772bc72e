#include "calc/bayeselo_phase.h"

#include <QRegularExpression>

namespace {

// The interpreter's levels are named "ResultSet" and "ResultSet-<Level>".
const QRegularExpression &prompt_pattern()
{
    static const QRegularExpression pattern(QStringLiteral("ResultSet(?:-[A-Za-z]+)*>"));
    return pattern;
}

// Longer than any prompt: what is older cannot be part of one.
constexpr qsizetype kCarryMax = 64;

}  // namespace

BayesEloPhase::BayesEloPhase(const QString &script)
{
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            _commands.append(trimmed.section(QLatin1Char(' '), 0, 0));
    }
}

bool BayesEloPhase::feed(QStringView text)
{
    const QString seen = _carry + text.toString();
    qsizetype end = 0;
    const qsizetype before = _prompts;
    for (QRegularExpressionMatchIterator it = prompt_pattern().globalMatch(seen); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        ++_prompts;
        end = match.capturedEnd();
    }
    _carry = seen.mid(std::max(end, seen.size() - kCarryMax));
    if (_prompts == before)
        return false;
    // The last real command at or before the one running now.
    for (qsizetype i = std::min(_prompts, _commands.size()) - 1; i >= 0; --i) {
        if (_commands.at(i) != QLatin1String("x")) {
            if (_commands.at(i) == _current)
                return false;
            _current = _commands.at(i);
            return true;
        }
    }
    return false;
}
