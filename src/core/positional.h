#pragma once
// Atom records: the program's own atom line and a pasted CIF atom_site row.
#include "core/model.h"

#include <string>
#include <string_view>

enum class PositionalStatus {
    ok,
    noSeparator,  // nothing stored; the row is " "
    full,         // already maxAtoms atoms; nothing stored
};

struct PositionalResult {
    PositionalStatus status = PositionalStatus::ok;
    std::string row;  // listing row of the new atom
};

[[nodiscard]] PositionalResult positional(Model& m, std::string_view line);
