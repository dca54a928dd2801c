#pragma once
// The drawing origin, typed turns and the checks the orientation windows share.
#include "core/model.h"

#include <optional>
#include <string>
#include <string_view>

enum class OriginStatus {
    ok,
    noAtoms,  // the centroid of an empty selection: orgn left as it was
    badCode,  // the code names no atom of the structure: orgn left as it was
};

// orgn := the centroid of the selected atoms for n = 0 (the plain mean of their fractional
// coordinates, not reduced into the cell: summed in Single, divided in double), else the
// position of the atom the designator code n names, once checkCode has accepted it.
[[nodiscard]] OriginStatus origin(Model& m, Integer n);

// What is wrong with a code that checkCode refuses, as the end of a sentence that names the
// field: "names atom 45, but the structure has atoms 1 to 12".
[[nodiscard]] std::string codeProblem(const Model& m, Integer code);

// A typed code field that names no atom: "Origin Atom '45' names atom 45, but ...". A field
// beyond any code is quoted without the details.
[[nodiscard]] std::string badCodeMessage(const Model& m, std::string_view field,
                                         std::string_view text, std::optional<Integer> code,
                                         std::string_view outcome);

// The origin atom step: the Origin Atom field read leniently and truncated toward zero, then
// origin(). A message when the field names no atom or holds a decimal comma; the origin is then
// left as it was.
[[nodiscard]] std::optional<std::string> originFromField(Model& m, std::string_view text);

// The same after a best plane: only a code of 1 or more moves the origin away from the
// centroid; 0, a negative number or no number keep it, and so does a code that names no atom,
// which the message says.
[[nodiscard]] std::optional<std::string> atomOriginFromField(Model& m, std::string_view text);

// The Degrees field: empty or blank reads 0; a text that is not wholly one number has none.
[[nodiscard]] std::optional<double> readDegrees(std::string_view text);

// The message for a Degrees field that is not a number; one that asks for a decimal point when
// the number has a decimal comma.
[[nodiscard]] std::string notDegreesMessage(std::string_view text);

// Radians of a typed angle: degrees · 0.017453293 in double, stored as a Single. Degrees so
// large that the product leaves the Single range are first reduced modulo 360, so the angle
// is always finite.
[[nodiscard]] Single typedAngle(double degrees);

// The Degrees text after the sign arrow: the plain text of its negated value ("5" gives "-5",
// text that reads as 0 gives "0").
[[nodiscard]] std::string negatedDegrees(std::string_view text);

// True when every column of the frame is finite and of unit length under the metric, within
// a thousandth: a frame the views can be drawn in.
[[nodiscard]] bool isUsableFrame(const Model& m, const Table<Single, 3, 3>& frame);
