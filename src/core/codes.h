#pragma once
// Atom designator codes: atom·100000 + tx·10000 + ty·1000 + tz·100 + operator; and runs.
#include "core/model.h"
#include "core/vectors.h"

#include <functional>

// Fields of a code. A value below 100001 is a plain atom number: itself, operator 1, digits 5.
// Translation digits are whole cell edges plus 5 (5 none, 6 +1, 4 -1).
[[nodiscard]] Integer atomlist(Integer code);
[[nodiscard]] Integer symlist(Integer code);
[[nodiscard]] Integer tx(Integer code);
[[nodiscard]] Integer ty(Integer code);
[[nodiscard]] Integer tz(Integer code);

// The code of atom under operator op moved by the translation digits.
[[nodiscard]] Integer designatorCode(Integer atom, Integer digitx, Integer digity, Integer digitz,
                                     Integer op);

// Fractional coordinates of the atom the code names. The caller passes a code of the current
// structure (see checkCode for codes from users and files).
void atomcoord(const Model& m, Integer code, Vec3& xyz);

enum class CodeStatus { ok, badAtom, badOperator };

// Whether a code from a user or a file names atom 1..natom and operator 1..nsym.
[[nodiscard]] CodeStatus checkCode(const Model& m, Integer code);

// Every code whose atom number, translation digits and operator each lie between those of
// first and last, both ends included; empty when any field of first exceeds that of last.
struct CodeRun {
    Integer first = 0;
    Integer last = 0;
};

// How many codes the run visits; a double, since a run typed by the user may span more codes
// than an Integer counts.
[[nodiscard]] double codesIn(const CodeRun& run);

// Visits the run's codes with tz outermost, then ty, tx, the operator, and the atom innermost.
// Codes are formed from the fields as they are; they are not checked against the structure.
void forEachCode(const CodeRun& run, const std::function<void(Integer code)>& visit);
