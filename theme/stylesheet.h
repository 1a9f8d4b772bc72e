#pragma once

#include <QString>

// The application style sheet: dark warm background, parchment text, gold
// accents, green run button, blue BayesElo marks.
const QString &QSS();
