#pragma once
// The view set by two vectors between atoms, each typed as the codes of its two ends.
#include "core/model.h"

#include <array>
#include <optional>
#include <string>

inline constexpr const char* sameEndsMessage =
    "Origin and terminus must be different to define a vector.";
inline constexpr const char* sameVectorsMessage =
    "The two vectors must be different to define a plane.";

// The four code fields: U's origin and terminus, V's origin and terminus.
using VectorFields = std::array<std::string, 4>;

// refv := a frame with screen x along U, orthonormal under the metric. Parallel: screen z along
// U × W and screen y along (U × W) × U, so the plane of U and V is the screen plane; else
// screen y along U × W and screen z along U × (U × W). W is V reversed (origin − terminus).
// Every field takes one whole number. A message, and refv as it was, when a field is not one,
// when the two ends of a vector have one code or one position, when the vectors have the same
// codes or lie along one line, or when a code names no atom of the structure.
[[nodiscard]] std::optional<std::string> orientByVectors(Model& m, const VectorFields& fields,
                                                         bool parallel);
