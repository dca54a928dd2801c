#pragma once
// A small structure with every section of the structure file filled, and its file text.
#include "core/model.h"

#include <string>

// Three atoms in P 21/c with four operators, a selection of three images, two bond
// instructions and the start scale factors.
[[nodiscard]] Model smallStructure();

// The file that smallStructure() writes, line for line.
[[nodiscard]] std::string smallStructureText();

// A model as the program has it after its start.
[[nodiscard]] Model openedModel();
