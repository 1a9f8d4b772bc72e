#pragma once

#include <QStringView>

#include <optional>

// How far a calculator's simulations have got, as its console says it.
struct SimulationCount {
    int done = 0;
    int total = 0;
};

// The counter of a console line that speaks of simulations ("simulation",
// "Simulated", any case) and holds "done/total" (blanks allowed around the
// slash), with done no more than total and total above 0; the last such
// counter on the line. Anything else says nothing, so that a calculator that
// words its progress otherwise only leaves the elapsed time shown.
std::optional<SimulationCount> simulation_progress(QStringView line);
