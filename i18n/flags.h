#pragma once

// The language bar, one button per catalogue language, in bar order.
struct Flag {
    const char *code;
    const char *label;
    const char *colour;
    const char *tooltip;
};

inline constexpr Flag FLAGS[] = {
    {"fr", "FR", "#002395", "Français"},
    {"en", "EN", "#C8102E", "English"},
    {"es", "ES", "#AA151B", "Español"},
    {"nl", "NL", "#AE1C28", "Nederlands"},
    {"de", "DE", "#000000", "Deutsch"},
};
