#pragma once
// Dihedral, torsion and two-vector angles between atoms given by designator codes.
#include "core/model.h"
#include "core/vectors.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AngleMode { dihedral, torsion, twoVectors };

enum class AngleStatus {
    ok,
    firstDegenerate,   // plane 1, chain atoms 1-3 or vector 1 has no direction
    secondDegenerate,  // plane 2, chain atoms 2-4 or vector 2 has no direction
};

struct AngleResult {
    AngleStatus status = AngleStatus::ok;
    double degrees = 0;  // 0 to 180 when ok
};

// Fractional positions: the angle in degrees between the normals of the planes p1 p2 p3 and
// q1 q2 q3, each oriented by its atoms' order (right-hand rule), so swapping two atoms of one
// plane gives 180 minus the angle.
[[nodiscard]] AngleResult dihedralAngle(const Model& m, const Vec3& p1, const Vec3& p2,
                                        const Vec3& p3, const Vec3& q1, const Vec3& q2,
                                        const Vec3& q3);

// The size of the torsion angle of the chain p1 p2 p3 p4 about the bond p2 p3: 0 cis, 180
// trans; a chain and its mirror image give the same value.
[[nodiscard]] AngleResult torsionAngle(const Model& m, const Vec3& p1, const Vec3& p2,
                                       const Vec3& p3, const Vec3& p4);

// The angle between the vector from p1 to p2 and the vector from q1 to q2.
[[nodiscard]] AngleResult vectorAngle(const Model& m, const Vec3& p1, const Vec3& p2,
                                      const Vec3& q1, const Vec3& q2);

// The texts of the angle window's atom fields TextField2 to TextField8, at indices 2 to 8.
using AngleFieldTexts = std::array<std::string, 9>;

// The fields a mode reads, in the order of their roles.
[[nodiscard]] std::vector<int> angleFields(AngleMode mode);

// What the Angle button shows: the angle in "###.0" form for the result field, or else the
// message saying which field is not one whole number or names no atom of the structure, or which
// atoms span no direction.
struct AngleAnswer {
    std::optional<std::string> angle;
    std::string message;
};
[[nodiscard]] AngleAnswer angleOfFields(const Model& m, AngleMode mode,
                                        const AngleFieldTexts& texts);
