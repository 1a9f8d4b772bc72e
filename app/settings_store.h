#pragma once

// Where the settings store lives: organisation and application names, shared
// by every window that remembers something.
inline constexpr char ORG[] = "Brevatte";
inline constexpr char APP[] = "Quorvel";
