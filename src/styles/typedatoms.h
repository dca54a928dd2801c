#pragma once
// Atom numbers typed into the style windows' fields, and the hint that names the atom count.
#include "core/model.h"

#include <string>
#include <string_view>

// The text read leniently, truncated toward zero and passed through atomlist, so a full atom
// designator code stands for its atom number (1256504 gives 12). Text without a number gives 0;
// a number beyond ±10^18 counts as ±10^18, which is no atom either.
[[nodiscard]] Integer typedAtomNumber(std::string_view text);

// Whether atom is one of the structure's atoms 1 to natom.
[[nodiscard]] bool isAtomOf(const Model& m, Integer atom);

// "'<text>' in <field> is not an atom of this structure; ..." then outcome, for a typed number
// that names no atom.
[[nodiscard]] std::string notAnAtomMessage(const Model& m, std::string_view field,
                                           std::string_view text, std::string_view outcome);

// "Use only the atom number to specify atoms (all symmetries will be used). There are <natom>
// atoms."
[[nodiscard]] std::string atomCountHint(const Model& m);
