#pragma once

#include <QString>

// The rating programs shipped with Quorvel. Installed, they sit in
// ../libexec/quorvel/ from the bin/ folder of the executable; in a build tree,
// in calculators/ beside the executable. Both are looked up from the folder of
// the running program, so an installed copy finds its own, never a build's.

// The folder the look-up starts from: the running program's folder, unless
// another was set.
QString program_folder();

// Makes the look-up start from `folder` (a tree laid out like an installed
// one, in tests); the empty text goes back to the running program's folder.
void set_program_folder(const QString &folder);

// The absolute path of the bundled calculator `name` ("ordo" or "bayeselo")
// that belongs to the program in `folder`, or the empty text when there is none.
QString bundled_calculator(const QString &name, const QString &folder = program_folder());

// True when `path` is laid out as a bundled calculator `name` of some
// Quorvel, installed or built (…/libexec/quorvel/NAME, …/calculators/NAME),
// whether or not that file still exists.
bool looks_bundled(const QString &path, const QString &name);
