#pragma once

#include <QRegularExpression>
#include <QString>

// Turns BayesElo's console output into a rating list text. Pure functions:
// they run in the BayesElo worker's thread.
namespace bayeselo {

// ^[A-Za-z][A-Za-z0-9 _-]*>\s*
const QRegularExpression &PROMPT_RE();

// Trailing white space removed, then every leading prompt, one after another.
QString strip_prompts(const QString &line);

// The ratings table after the first "Rank Name" header, as a rating list text
// sorted by Elo (stable), ranks renumbered; the empty text when nothing fits.
QString convert_to_ordo_format(const QString &output);

}  // namespace bayeselo
