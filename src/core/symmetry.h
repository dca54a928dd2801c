#pragma once
// Equivalent positions: parsing one text into the next operator, and an operator's text form.
#include "core/model.h"

#include <string>
#include <string_view>

enum class SymmetryStatus {
    ok,
    noOperator,  // no separator: nsym rose and the operator's rows are zero
    full,        // already maxOperators operators; nothing changed
};

[[nodiscard]] SymmetryStatus symmetry(Model& m, std::string_view s);
[[nodiscard]] std::string matsym(const Model& m, Integer n);
