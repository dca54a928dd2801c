#pragma once
// Atom designator codes: atom·100000 + tx·10000 + ty·1000 + tz·100 + operator; and runs.
#include "core/model.h"
#include "core/vectors.h"

#include <functional>

[[nodiscard]] Integer atomlist(Integer code);
[[nodiscard]] Integer symlist(Integer code);
[[nodiscard]] Integer tx(Integer code);
[[nodiscard]] Integer ty(Integer code);
[[nodiscard]] Integer tz(Integer code);

// Fractional coordinates of the atom the code names. The caller passes a code of the current
// structure (see checkCode for codes from users and files).
void atomcoord(const Model& m, Integer code, Vec3& xyz);

enum class CodeStatus { ok, badAtom, badOperator };

// Whether a code from a user or a file names atom 1..natom and operator 1..nsym.
[[nodiscard]] CodeStatus checkCode(const Model& m, Integer code);
