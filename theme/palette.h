#pragma once

// The named colours shared by the panels and the stylesheet.
namespace palette {

inline constexpr char GOLD[] = "#D4AF37";
inline constexpr char BG[] = "#0f0e0c";
inline constexpr char BGSEC[] = "#1a1710";
inline constexpr char BGPNL[] = "#211e11";
inline constexpr char BGTBL[] = "#0b0a07";
inline constexpr char FG[] = "#e8dfc0";
inline constexpr char FGDIM[] = "#7a7050";
inline constexpr char ACC[] = "#b8960c";
inline constexpr char BAYBLUE[] = "#1a3a5c";
inline constexpr char BAYBLU2[] = "#4a90d9";
inline constexpr char BLACK[] = "#000";

// Borders and grid lines.
inline constexpr char SLOTLINE[] = "#252010";
inline constexpr char GRIDLINE[] = "#1e1c10";
inline constexpr char CHARTGRID[] = "#2a2612";

// Ranking rows: the leader's, then alternating rows.
inline constexpr char ROWTOP[] = "#1e1a04";
inline constexpr char ROWEVEN[] = "#0d0c08";
inline constexpr char ROWODD[] = "#0f0e0a";

// Tournament cells: the run button's green for wins, a dark brick for
// losses, and the stronger pair for a likelihood of superiority that stands out.
inline constexpr char WINBG[] = "#2a4a2a";
inline constexpr char LOSSBG[] = "#5a2418";
inline constexpr char WINSURE[] = "#2a5a2a";
inline constexpr char LOSSSURE[] = "#6a2418";

// The rating chart on a light background, for printing.
inline constexpr char PRINTBG[] = "#ffffff";
inline constexpr char PRINTFG[] = "#202020";
inline constexpr char PRINTGRID[] = "#d8d8d8";
inline constexpr char PRINTBAR[] = "#8a6d00";
inline constexpr char PRINTANCHOR[] = "#b07800";

}  // namespace palette
