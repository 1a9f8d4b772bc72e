#pragma once

#include <QString>

// Styles of the small secondary labels beside the controls.
namespace theme {

// The files panel's side labels: the calculator caption, the engine count
// while no engine is known.
QString dim_label_style();
// The engine count once engines are known.
QString gold_label_style();
// The anchor slots' number and "Elo" labels, a size smaller so that the
// number fits its narrow column.
QString slot_label_style();

}  // namespace theme
