/*
 * Sets the drawing origin and reads the origin and angle fields. origin() places orgn on one atom
 * named by a code, or on the centroid of the selected atoms. The field readers turn typed text
 * into a code or a number, or into a refusal message that names what the structure actually has.
 * typedAngle converts degrees to radians, and isUsableFrame accepts a frame only when each column
 * is finite and of unit length under the metric.
 */
#include "view/orientation.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/textutil.h"
#include "core/vectors.h"

#include <cmath>
#include <limits>

OriginStatus origin(Model& m, Integer n)
{
    // A nonzero n is an atom code, checked against the structure; zero asks for the centroid of
    // the selection.
    if (n != 0) {
        if (checkCode(m, n) != CodeStatus::ok) {
            return OriginStatus::badCode;
        }
        Vec3 xyz;
        atomcoord(m, n, xyz);
        for (int k = 1; k <= 3; ++k) {
            m.orgn(k) = xyz(k);
        }
        return OriginStatus::ok;
    }
    // An empty or oversized selection leaves orgn where it was.
    if (m.latom < 1 || m.latom > maxSelected) {
        return OriginStatus::noAtoms;
    }
    // Indexed from 1 like the coordinates, so element 0 stays unused.
    Single sum[4] = {};
    for (Integer j = 1; j <= m.latom; ++j) {
        for (int k = 1; k <= 3; ++k) {
            sum[k] = sum[k] + m.atoms(k, j);
        }
    }
    for (int k = 1; k <= 3; ++k) {
        // Divided in double; selected atoms with x of 1, 2 and 6 give an x of 3.
        m.orgn(k) = static_cast<Single>(static_cast<double>(sum[k]) /
                                        static_cast<double>(m.latom));
    }
    return OriginStatus::ok;
}

std::string codeProblem(const Model& m, Integer code)
{
    const std::string atoms = m.natom < 1 ? "the structure has no atoms"
                                          : "the structure has atoms 1 to " +
                                                std::to_string(m.natom);
    // Only a bad operator is reported as such; any other failure of the code is described as a bad
    // atom number.
    if (checkCode(m, code) == CodeStatus::badOperator) {
        const std::string operators = m.nsym < 1 ? "the structure has no symmetry operators"
                                                 : "the structure has operators 1 to " +
                                                       std::to_string(m.nsym);
        return "names symmetry operator " + std::to_string(symlist(code)) + ", but " +
               operators;
    }
    return "names atom " + std::to_string(atomlist(code)) + ", but " + atoms;
}

std::string badCodeMessage(const Model& m, std::string_view field, std::string_view text,
                           Integer code, std::string_view outcome)
{
    return std::string(field) + " " + quoted(removespace(text)) + " " + codeProblem(m, code) +
           ". " + std::string(outcome);
}

OriginField readOriginField(const Model& m, std::string_view text, std::string_view outcome,
                            bool afterBestPlane)
{
    FieldRule rule = codeRule("Origin Atom");
    rule.whenEmpty = 0;  // the centroid, as 0 is
    const FieldRead read = readField(rule, text, outcome);
    if (read.refusal) {
        return {0, read.refusal};
    }
    const Integer code = read.whole();
    // After a best plane, negative codes are also accepted; every call accepts 0, the centroid,
    // and any code that checks out.
    if ((afterBestPlane && code < 1) || code == 0 || checkCode(m, code) == CodeStatus::ok) {
        return {code, std::nullopt};
    }
    return {0, badCodeMessage(m, "Origin Atom", text, code, outcome)};
}

std::optional<std::string> originFromField(Model& m, std::string_view text)
{
    const OriginField field = readOriginField(m, text, "The drawing origin was left as it was.");
    // On a refusal the origin is left untouched and the message is passed back to the caller.
    if (!field.refusal) {
        (void)origin(m, field.code);  // an empty selection keeps the origin where it is
    }
    return field.refusal;
}

FieldRead readDegrees(std::string_view text, std::string_view outcome)
{
    FieldRule rule{"Degrees", "a number of degrees"};
    rule.whenEmpty = 0;
    return readField(rule, text, outcome);
}

Single typedAngle(double degrees)
{
    // The factor is the one the program has always used, not π/180 worked out at run time.
    constexpr double radiansPerDegree = 0.017453293;
    constexpr double largest = std::numeric_limits<Single>::max();
    // Infinite or NaN input gives an angle of 0.
    if (!std::isfinite(degrees)) {
        return 0;
    }
    // Where the radians would overflow Single (beyond about 1.9e40 degrees), reducing modulo 360
    // first keeps the same direction.
    if (std::fabs(degrees * radiansPerDegree) > largest) {
        degrees = std::fmod(degrees, 360.0);
    }
    return static_cast<Single>(degrees * radiansPerDegree);
}

NegatedDegrees negatedDegrees(std::string_view text)
{
    const FieldRead read = readDegrees(text, "Its sign was not changed.");
    if (read.refusal) {
        // A refused field keeps its text unchanged alongside the message.
        return {std::string(text), read.refusal};
    }
    return {generalForm(-static_cast<Single>(read.value)), std::nullopt};
}

bool isUsableFrame(const Model& m, const Table<Single, 3, 3>& frame)
{
    // Each column's squared length under the metric must lie within 1e-3 of 1; written as a
    // negated <= so that a NaN length also fails.
    constexpr Single tolerance = 1e-3f;
    for (int k = 1; k <= 3; ++k) {
        const Vec3 axis = column(frame, k);
        for (int i = 1; i <= 3; ++i) {
            if (!std::isfinite(axis(i))) {
                return false;
            }
        }
        if (!(std::fabs(vmaav(m, axis, axis) - 1) <= tolerance)) {
            return false;
        }
    }
    return true;
}
