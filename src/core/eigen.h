#pragma once
// Eigenvalues and eigenvectors of the 3x3 work matrix da into rms and pat.
#include "core/model.h"

// 0 distinct roots, −2 roots 1 and 2 equal, −4 roots 2 and 3 equal, −6 all equal, 6 failure.
// The argument is ignored.
[[nodiscard]] Integer eigen(Model& m, Integer unused = 0);
