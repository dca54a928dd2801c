#pragma once
// The drawing origin, typed turns and the checks the orientation windows share.
#include "core/model.h"
#include "core/typedfield.h"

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

// A typed code field that names no atom: "Origin Atom '45' names atom 45, but ...".
[[nodiscard]] std::string badCodeMessage(const Model& m, std::string_view field,
                                         std::string_view text, Integer code,
                                         std::string_view outcome);

// The Origin Atom field read and checked, nothing moved yet: the code to hand to origin() (an
// empty field is 0, the centroid), or, for a text that is not one whole number or a code that
// names no atom, a refusal that ends with outcome. After a best plane (afterBestPlane) a code
// below 1 names no origin atom at all and is never refused.
struct OriginField {
    Integer code = 0;
    std::optional<std::string> refusal;
};
[[nodiscard]] OriginField readOriginField(const Model& m, std::string_view text,
                                          std::string_view outcome,
                                          bool afterBestPlane = false);

// The origin atom step: readOriginField, then origin() with its code. The refusal when there
// is one, ending "The drawing origin was left as it was."; the origin is then left as it was.
[[nodiscard]] std::optional<std::string> originFromField(Model& m, std::string_view text);

// The Degrees field: one number of degrees, empty or blank being 0; other text is refused, and
// the refusal ends with outcome.
[[nodiscard]] FieldRead readDegrees(std::string_view text,
                                    std::string_view outcome = "The view was not turned.");

// Radians of a typed angle: degrees · 0.017453293 in double, stored as a Single. Degrees so
// large that the product leaves the Single range are first reduced modulo 360, so the angle
// is always finite.
[[nodiscard]] Single typedAngle(double degrees);

// The Degrees text after the sign arrow: the plain text of its negated value ("5" gives "-5",
// an empty field or 0 gives "0"); for a text readDegrees refuses, its refusal.
struct NegatedDegrees {
    std::string text;
    std::optional<std::string> refusal;
};
[[nodiscard]] NegatedDegrees negatedDegrees(std::string_view text);

// True when every column of the frame is finite and of unit length under the metric, within
// a thousandth: a frame the views can be drawn in.
[[nodiscard]] bool isUsableFrame(const Model& m, const Table<Single, 3, 3>& frame);
