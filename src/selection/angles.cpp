#include "selection/angles.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/textutil.h"
#include "core/typedfield.h"

#include <algorithm>
#include <cmath>

namespace {

// Positions closer than this, in Å, are one position: coordinates carry about five decimals.
constexpr double samePlace = 1e-4;
// Two directions whose angle has a sine below this lie on one line; float positions give
// sines near 1e-7 for atoms typed on one line.
constexpr double smallestSine = 1e-5;

constexpr double pi = 3.141592653589793;

// uᵀ·G·v in double, for the degeneracy tests only.
double metricDot(const Model& m, const Vec3& u, const Vec3& v)
{
    double sum = 0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            sum += static_cast<double>(u(i)) * m.aa(i, j) * v(j);
        }
    }
    return sum;
}

bool hasLength(const Model& m, const Vec3& u)
{
    return metricDot(m, u, u) > samePlace * samePlace;
}

// True when u and v are both of some length and not along one line.
bool spanPlane(const Model& m, const Vec3& u, const Vec3& v)
{
    if (!hasLength(m, u) || !hasLength(m, v)) {
        return false;
    }
    const double uu = metricDot(m, u, u);
    const double vv = metricDot(m, v, v);
    const double uv = metricDot(m, u, v);
    // |u × v|² = |u|²|v|² − (u·v)² (Lagrange's identity), compared with sin² · |u|²|v|².
    return uu * vv - uv * uv > smallestSine * smallestSine * uu * vv;
}

Vec3 difference(const Vec3& a, const Vec3& b)
{
    Vec3 c;
    difv(a, b, c);
    return c;
}

// The normal of the plane spanned by u and v, in fractional components: bb·(u ×ₓ v) is
// (u × v) divided by the cell volume.
Vec3 normal(const Model& m, const Vec3& u, const Vec3& v)
{
    Vec3 c;
    norm(m, u, v, c, -1);
    return c;
}

// The angle between w1 and w2 under the metric. Rounding can put the cosine of parallel
// vectors a little beyond ±1, where the arc cosine has no value.
double degreesBetween(const Model& m, const Vec3& w1, const Vec3& w2)
{
    const double cosine = std::clamp(static_cast<double>(cosvv(m, w1, w2)), -1.0, 1.0);
    return std::acos(cosine) * 180.0 / pi;
}

// The angle between the normal of u1 and v1 and that of u2 and v2.
AngleResult angleOfNormals(const Model& m, const Vec3& u1, const Vec3& v1, const Vec3& u2,
                           const Vec3& v2)
{
    if (!spanPlane(m, u1, v1)) {
        return {AngleStatus::firstDegenerate, 0};
    }
    if (!spanPlane(m, u2, v2)) {
        return {AngleStatus::secondDegenerate, 0};
    }
    return {AngleStatus::ok, degreesBetween(m, normal(m, u1, v1), normal(m, u2, v2))};
}

struct Role {
    int field;
    std::string name;  // "Atom 2 of plane 1"
};

std::vector<Role> roles(AngleMode mode)
{
    switch (mode) {
    case AngleMode::dihedral:
        return {{2, "Atom 1 of plane 1"}, {3, "Atom 2 of plane 1"}, {4, "Atom 3 of plane 1"},
                {6, "Atom 1 of plane 2"}, {7, "Atom 2 of plane 2"}, {8, "Atom 3 of plane 2"}};
    case AngleMode::torsion:
        return {{5, "Atom 1 of the chain"}, {6, "Atom 2 of the chain"},
                {7, "Atom 3 of the chain"}, {8, "Atom 4 of the chain"}};
    case AngleMode::twoVectors:
        break;
    }
    return {{2, "Atom 1 of vector 1"}, {3, "Atom 2 of vector 1"}, {6, "Atom 1 of vector 2"},
            {7, "Atom 2 of vector 2"}};
}

std::string rangeText(Integer count, const std::string& things)
{
    return count < 1 ? "the structure has no " + things
                     : "the structure has " + things + " 1 to " + std::to_string(count);
}

constexpr const char* nothingComputed = " No angle was computed.";

struct CodeReading {
    Integer code = 0;
    std::string problem;  // why the text names no atom of the structure; empty when it does
};

CodeReading readFieldCode(const Model& m, const std::string& role, std::string_view text)
{
    const FieldRead read = readField(codeRule(role), text, "No angle was computed.");
    if (read.refusal) {
        return {0, std::move(*read.refusal)};
    }
    const std::string shown(trimmed(text));
    const Integer code = read.whole();
    switch (checkCode(m, code)) {
    case CodeStatus::ok:
        return {code, {}};
    case CodeStatus::badAtom:
        return {code, role + ": '" + shown + "' names atom " + std::to_string(atomlist(code))
                          + ", but " + rangeText(m.natom, "atoms") + "." + nothingComputed};
    case CodeStatus::badOperator:
        break;
    }
    return {code, role + ": '" + shown + "' names symmetry operator "
                      + std::to_string(symlist(code)) + ", but "
                      + rangeText(m.nsym, "symmetry operators") + "." + nothingComputed};
}

std::string degenerateMessage(AngleMode mode, AngleStatus status)
{
    const bool first = status == AngleStatus::firstDegenerate;
    switch (mode) {
    case AngleMode::dihedral:
        return std::string("The atoms of plane ") + (first ? "1" : "2")
               + " coincide or lie on one line, so they span no plane." + nothingComputed;
    case AngleMode::torsion:
        return std::string("Atoms ") + (first ? "1, 2 and 3" : "2, 3 and 4")
               + " of the chain coincide or lie on one line, so the torsion angle is not "
                 "defined."
               + nothingComputed;
    case AngleMode::twoVectors:
        break;
    }
    return std::string("The two atoms of vector ") + (first ? "1" : "2")
           + " are at one position, so the vector has no direction." + nothingComputed;
}

}  // namespace

AngleResult dihedralAngle(const Model& m, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                          const Vec3& q1, const Vec3& q2, const Vec3& q3)
{
    return angleOfNormals(m, difference(p2, p1), difference(p3, p1), difference(q2, q1),
                          difference(q3, q1));
}

AngleResult torsionAngle(const Model& m, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                         const Vec3& p4)
{
    const Vec3 bond = difference(p3, p2);
    return angleOfNormals(m, difference(p2, p1), bond, bond, difference(p4, p3));
}

AngleResult vectorAngle(const Model& m, const Vec3& p1, const Vec3& p2, const Vec3& q1,
                        const Vec3& q2)
{
    const Vec3 w1 = difference(p2, p1);
    const Vec3 w2 = difference(q2, q1);
    if (!hasLength(m, w1)) {
        return {AngleStatus::firstDegenerate, 0};
    }
    if (!hasLength(m, w2)) {
        return {AngleStatus::secondDegenerate, 0};
    }
    return {AngleStatus::ok, degreesBetween(m, w1, w2)};
}

std::vector<int> angleFields(AngleMode mode)
{
    std::vector<int> fields;
    for (const Role& role : roles(mode)) {
        fields.push_back(role.field);
    }
    return fields;
}

AngleAnswer angleOfFields(const Model& m, AngleMode mode, const AngleFieldTexts& texts)
{
    std::vector<Vec3> at;
    for (const Role& role : roles(mode)) {
        const CodeReading reading = readFieldCode(m, role.name, texts.at(role.field));
        if (!reading.problem.empty()) {
            return {std::nullopt, reading.problem};
        }
        Vec3 xyz;
        atomcoord(m, reading.code, xyz);
        at.push_back(xyz);
    }
    AngleResult result;
    switch (mode) {
    case AngleMode::dihedral:
        result = dihedralAngle(m, at[0], at[1], at[2], at[3], at[4], at[5]);
        break;
    case AngleMode::torsion:
        result = torsionAngle(m, at[0], at[1], at[2], at[3]);
        break;
    case AngleMode::twoVectors:
        result = vectorAngle(m, at[0], at[1], at[2], at[3]);
        break;
    }
    if (result.status != AngleStatus::ok) {
        return {std::nullopt, degenerateMessage(mode, result.status)};
    }
    return {formatNumber(result.degrees, "###.0"), {}};
}
