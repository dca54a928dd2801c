#pragma once
// Equivalent positions: parsing one text into the next operator, and an operator's text form.
#include "core/model.h"

#include <array>
#include <string>
#include <string_view>

enum class SymmetryStatus {
    ok,
    noOperator,  // no separator: nsym rose and the operator's rows are zero
    incomplete,  // one separator only: nsym rose and the operator's rows are zero
    unreadable,  // three parts, one not read wholly: nsym rose and the operator's rows are zero
    full,        // already maxOperators operators; nothing changed
};

// Where an operator text comes from. The structure file writes translations to four decimals,
// whole cells included: there a translation within that rounding of a multiple of 1/24 is that
// multiple, as typed fractions give it. Typed decimals are taken as typed. A part that names
// none of x, y and z is refused when typed; in a structure file it is taken as written, a row of
// zero coefficients and its translation.
enum class OperatorSource { typed, structureFile };

// Why a part of an operator text cannot be read.
enum class PartFault {
    none,
    empty,
    unreadable,       // not a sum of signed terms
    factor,           // a letter with a factor other than 1, -1 or 0: '2x'
    twice,            // a letter named twice: 'x-x'
    zeroDenominator,  // 'x+1/0'
    beyond,           // a number beyond a Single: 'z+1e39'
    noLetter,         // names none of x, y and z: '1/2'
    blanks,           // reads otherwise without its blanks: '1. 0y+z'
};

// One operator text as read. Unless the status is ok the rows are zero; with unreadable, the
// part at fault and why.
struct OperatorReading {
    SymmetryStatus status = SymmetryStatus::ok;
    std::array<std::array<Single, 3>, 3> rows{};  // rows[i][j]: coefficient of input j in output i
    std::array<Single, 3> translation{};
    PartFault fault = PartFault::none;
    int part = 0;          // 1 to 3
    std::string partText;  // trimmed
    char letter = 0;       // factor, twice: 'x', 'y' or 'z'
};

// Reads text such as '-x,1/2+y,-z', '-y, x - y, z + 1/3' or the file form
// '.5000 -1x  0y  0z ,...'. The three parts are split at the first two separators (comma, else
// tab, else blank; blanks right after the first belong to it); blanks inside a part do not
// matter. A part is a sum of signed terms: x, y or
// z, each at most once and with the factor 1, -1 or 0 where one is written ('-1x'); numbers,
// with an exponent if need be, and fractions n/d of two numbers, which add up to the
// translation ('-z+1/2+1/3' gives 5/6). A term after the first has a sign, except a written
// factor after a blank, as in the file form; typed, such a part is refused where its text
// without blanks reads as another sum. Every typed part names x, y or z (see OperatorSource).
[[nodiscard]] OperatorReading readOperator(std::string_view s,
                                           OperatorSource source = OperatorSource::typed);

// Reads s into operator nsym + 1 and raises nsym, also for a text that is no operator (callers
// step through their lines by nsym): its rows are then zero.
[[nodiscard]] SymmetryStatus symmetry(Model& m, std::string_view s,
                                      OperatorSource source = OperatorSource::typed);

// Text form of operator n, such as '-x,.500+y,-z'; translations to three decimals. Empty for an
// n outside the operator table.
[[nodiscard]] std::string matsym(const Model& m, Integer n);
