#pragma once
// Eigenvalues and eigenvectors of the 3x3 work matrix da into rms and pat.
#include "core/model.h"

// Writes rms(1..3), the roots in ascending order, and pat, column k the Euclidean-unit
// eigenvector of root k or zeros for a root of an equal pair. Both are found in double precision
// and only then rounded to Single. Neighbouring roots within 5e-5, absolute or relative, are
// equal: returns 0 for distinct roots, −2 when roots 1 and 2 are equal, −4 when roots 2 and 3
// are equal, −6 when all are equal (the distinct root of a pair is at code + 5). Returns 6 with
// rms and pat untouched when da is zero or not finite, when a root has no single direction or no
// Single value, and when the root search fails; only the last shows a message. The argument is
// ignored.
//
// With EqualRoots::relative, neighbouring roots are equal only within 5e-5 of their size: for a
// tensor of mean-square amplitudes, whose roots may all lie below 0.005 Å² at low temperature,
// the absolute test would take roots 1 % apart for a pair and leave their axes unknown.
enum class EqualRoots { absoluteOrRelative, relative };
[[nodiscard]] Integer eigen(Model& m, Integer unused = 0,
                            EqualRoots equal = EqualRoots::absoluteOrRelative);
