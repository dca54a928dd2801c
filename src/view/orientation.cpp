#include "view/orientation.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/textutil.h"
#include "core/vectors.h"
#include "files/textlines.h"

#include <cmath>
#include <limits>

namespace {

// The field's code and, when it names no atom, the message; with onlyAtoms a code below 1
// stands for no origin atom at all.
std::optional<std::string> originFrom(Model& m, std::string_view text, bool onlyAtoms)
{
    // After a best plane the origin has already moved to the centroid.
    const std::string_view outcome = onlyAtoms
                                         ? "The drawing origin is the centroid of the selected atoms."
                                         : "The drawing origin was left as it was.";
    if (auto refusal = decimalCommaRefusal({{"Origin Atom", text}}, outcome)) {
        return refusal;
    }
    const std::optional<Integer> code = codeValue(text);
    if (code && onlyAtoms && *code < 1) {
        return std::nullopt;
    }
    if (code && origin(m, *code) != OriginStatus::badCode) {
        return std::nullopt;
    }
    return badCodeMessage(m, "Origin Atom", text, code, outcome);
}

}  // namespace

OriginStatus origin(Model& m, Integer n)
{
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
    if (m.latom < 1 || m.latom > maxSelected) {
        return OriginStatus::noAtoms;
    }
    Single sum[4] = {};
    for (Integer j = 1; j <= m.latom; ++j) {
        for (int k = 1; k <= 3; ++k) {
            sum[k] = sum[k] + m.atoms(k, j);
        }
    }
    for (int k = 1; k <= 3; ++k) {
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
                           std::optional<Integer> code, std::string_view outcome)
{
    const std::string problem = code ? codeProblem(m, *code) : "names no atom";
    return std::string(field) + " " + quoted(removespace(text)) + " " + problem +
           ". " + std::string(outcome);
}

std::optional<std::string> originFromField(Model& m, std::string_view text)
{
    return originFrom(m, text, false);
}

std::optional<std::string> atomOriginFromField(Model& m, std::string_view text)
{
    return originFrom(m, text, true);
}

std::optional<double> readDegrees(std::string_view text)
{
    if (removespace(std::string(text)).empty()) {
        return 0.0;
    }
    if (!readsWhollyAsNumber(text)) {
        return std::nullopt;
    }
    return readNumber(text);
}

std::string notDegreesMessage(std::string_view text)
{
    constexpr std::string_view unchanged = "The view was not turned.";
    return decimalCommaRefusal({{"Degrees", text}}, unchanged)
        .value_or("Degrees " + quoted(text) + " is not a number. " + std::string(unchanged));
}

Single typedAngle(double degrees)
{
    // The factor is the one the program has always used, not π/180 worked out at run time.
    constexpr double radiansPerDegree = 0.017453293;
    constexpr double largest = std::numeric_limits<Single>::max();
    if (!std::isfinite(degrees)) {
        return 0;
    }
    if (std::fabs(degrees * radiansPerDegree) > largest) {
        degrees = std::fmod(degrees, 360.0);
    }
    return static_cast<Single>(degrees * radiansPerDegree);
}

std::string negatedDegrees(std::string_view text)
{
    const Single value = readSingle(text);
    return value == 0 ? "0" : generalForm(-value);
}

bool isUsableFrame(const Model& m, const Table<Single, 3, 3>& frame)
{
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
