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

}  // namespace palette
