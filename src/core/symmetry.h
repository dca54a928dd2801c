#pragma once
// Equivalent positions: parsing one text into the next operator, and an operator's text form.
#include "core/model.h"

#include <string>
#include <string_view>

enum class SymmetryStatus {
    ok,
    noOperator,  // no separator: nsym rose and the operator's rows are zero
    incomplete,  // one separator only: nsym rose; the operator holds what the text gave
    full,        // already maxOperators operators; nothing changed
};

// Where an operator text comes from. The structure file writes translations to four decimals,
// whole cells included: there a translation within that rounding of a multiple of 1/24 is that
// multiple, as typed fractions give it. Typed decimals are taken as typed.
enum class OperatorSource { typed, structureFile };

// Parses text such as '-x,1/2+y,-z' or the file form '.5000 -1x  0y  0z ,...' into operator
// nsym + 1 and raises nsym, also for a text it cannot read (callers step through their lines by
// nsym). Translations are decimals or fractions n/d; further constant terms add to the first:
// '-z+1/2+1/3' gives 5/6.
[[nodiscard]] SymmetryStatus symmetry(Model& m, std::string_view s,
                                      OperatorSource source = OperatorSource::typed);

// Text form of operator n, such as '-x,.500+y,-z'; translations to three decimals. Empty for an
// n outside the operator table.
[[nodiscard]] std::string matsym(const Model& m, Integer n);
