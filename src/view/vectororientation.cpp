/*
 * Reads four atom codes as text and checks them in stages: whole numbers, distinct ends, distinct
 * vectors, then codes that name atoms. It then builds U and W from the atoms' positions and
 * refuses zero-length or parallel vectors. Next, axes() builds the frame into matrix1. The frame
 * is copied to refv only when isUsableFrame accepts it. Every refusal returns before refv is
 * written, so refv changes only when every check passes.
 */
#include "view/vectororientation.h"

#include "core/codes.h"
#include "core/typedfield.h"
#include "core/vectors.h"
#include "view/orientation.h"

#include <cmath>

namespace {

constexpr const char* fieldNames[] = {"Vector U origin", "Vector U terminus", "Vector V origin",
                                      "Vector V terminus"};
constexpr const char* unchanged = "The orientation was not changed.";

// Below a thousandth of an Å the two ends are one point; vectors whose cosine is this close
// to ±1 span no plane.
constexpr Single shortestSquare = 1e-6f;
constexpr Single parallelCosine = 0.99999f;

}  // namespace

std::optional<std::string> orientByVectors(Model& m, const VectorFields& fields, bool parallel)
{
    std::array<Integer, 4> c{};
    for (std::size_t i = 0; i < 4; ++i) {
        const FieldRead read = readField(codeRule(fieldNames[i]), fields[i], unchanged);
        if (read.refusal) {
            return read.refusal;
        }
        c[i] = read.whole();
    }
    // The codes are compared before checkCode runs, so equal codes are reported as equal even when
    // they name no atom.
    if (c[0] == c[1] || c[2] == c[3]) {
        return sameEndsMessage;
    }
    if (c[0] == c[2] && c[1] == c[3]) {
        return sameVectorsMessage;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (checkCode(m, c[i]) != CodeStatus::ok) {
            return badCodeMessage(m, fieldNames[i], fields[i], c[i], unchanged);
        }
    }

    Vec3 p1, p2, p3, p4, u, w;
    atomcoord(m, c[0], p1);
    atomcoord(m, c[1], p2);
    atomcoord(m, c[2], p3);
    atomcoord(m, c[3], p4);
    difv(p2, p1, u);
    difv(p3, p4, w);
    // The negated comparisons also refuse a NaN squared length, which no > test passes.
    if (!(vmaav(m, u, u) > shortestSquare) || !(vmaav(m, w, w) > shortestSquare)) {
        return sameEndsMessage;
    }
    // Compares the absolute cosine, so U and W pointing opposite ways count as one line too.
    if (std::fabs(cosvv(m, u, w)) >= parallelCosine) {
        return sameVectorsMessage;
    }
    axes(m, u, w, parallel ? -2 : -1);
    // Even after the checks above, a frame with a non-finite or non-unit column is refused, and
    // refv keeps its old value.
    if (!isUsableFrame(m, m.matrix1)) {
        return sameVectorsMessage;
    }
    copyMatrix(m.matrix1, m.refv);
    return std::nullopt;
}
