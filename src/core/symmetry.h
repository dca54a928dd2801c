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
    notSymmetry,  // read, but no symmetry operation (see OperatorShape): nsym rose and the
                  // operator's rows are zero
    full,        // already maxOperators operators; nothing changed
};

// Where an operator text comes from. The structure file writes translations to four decimals,
// whole cells included: there a translation within that rounding of a multiple of 1/24 is that
// multiple, as typed fractions give it. Typed decimals are taken as typed. A part that names
// none of x, y and z, or coefficients that are no symmetry operation's, are refused when typed;
// in a structure file they are taken as written (a part of no letter as a row of zero
// coefficients and its translation).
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

using OperatorRows = std::array<std::array<Single, 3>, 3>;  // [i][j]: of input j in output i

// What an operator's coefficients do to space. A symmetry operation's determinant is 1 or -1;
// with 0 every atom goes onto a plane (rank 2), a line (1) or one point (0), and with any other
// images fall between the places of the structure. Coefficients are -1, 0 or 1, so the
// determinant is a whole number.
struct OperatorShape {
    int determinant = 1;
    int rank = 3;
    bool operator==(const OperatorShape&) const = default;
};

[[nodiscard]] OperatorShape operatorShape(const OperatorRows& rows);
// Of operator n of m, 1 to nsym.
[[nodiscard]] OperatorShape operatorShape(const Model& m, Integer n);

[[nodiscard]] bool isSymmetryOperation(const OperatorShape& shape);

// What every atom goes onto under a determinant of 0: "a plane", "a line" or "one point".
[[nodiscard]] std::string_view flattenedOnto(const OperatorShape& shape);

// The clause that follows the quoted text of an operator that is no symmetry operation: "is not
// a symmetry operation: it maps every atom onto a plane", or "...: the determinant of its x, y
// and z coefficients is 2, not 1 or -1".
[[nodiscard]] std::string notSymmetryFault(const OperatorShape& shape);

// One operator text as read. Unless the status is ok the rows are zero; with unreadable, the
// part at fault and why; with notSymmetry, the shape of the coefficients as read.
struct OperatorReading {
    SymmetryStatus status = SymmetryStatus::ok;
    OperatorRows rows{};  // rows[i][j]: coefficient of input j in output i
    std::array<Single, 3> translation{};
    PartFault fault = PartFault::none;
    int part = 0;          // 1 to 3
    std::string partText;  // trimmed
    char letter = 0;       // factor, twice: 'x', 'y' or 'z'
    OperatorShape shape;   // of the coefficients as read
};

// Reads text such as '-x,1/2+y,-z', '-y, x - y, z + 1/3' or the file form
// '.5000 -1x  0y  0z ,...'. The three parts are split at the first two separators (comma, else
// tab, else blank; blanks right after the first belong to it); blanks inside a part do not
// matter. A part is a sum of signed terms: x, y or
// z, each at most once and with the factor 1, -1 or 0 where one is written ('-1x'); numbers,
// with an exponent if need be, and fractions n/d of two numbers, which add up to the
// translation ('-z+1/2+1/3' gives 5/6). A term after the first has a sign, except a written
// factor after a blank, as in the file form; typed, such a part is refused where its text
// without blanks reads as another sum. Every typed part names x, y or z, and a typed operator is
// a symmetry operation (see OperatorSource).
[[nodiscard]] OperatorReading readOperator(std::string_view s,
                                           OperatorSource source = OperatorSource::typed);

// Reads s into operator nsym + 1 and raises nsym, also for a text that is no operator (callers
// step through their lines by nsym): its rows are then zero.
[[nodiscard]] SymmetryStatus symmetry(Model& m, std::string_view s,
                                      OperatorSource source = OperatorSource::typed);

// Text form of operator n, such as '-x,.500+y,-z'; translations to three decimals. Empty for an
// n outside the operator table.
[[nodiscard]] std::string matsym(const Model& m, Integer n);
