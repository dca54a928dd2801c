#pragma once
// Atom numbers typed into the style windows' fields, and the hint that names the atom count.
#include "core/model.h"
#include "core/typedfield.h"

#include <optional>
#include <string>
#include <string_view>

// A field that takes an atom number, labelled label: one whole number, passed through atomlist,
// so a full atom designator code stands for its atom number (1256504 gives 12). Empty text
// means whenEmpty where given; other text is refused as the field reader refuses it.
[[nodiscard]] FieldRead readAtomNumber(std::string_view label, std::string_view text,
                                       std::string_view outcome,
                                       std::optional<double> whenEmpty = std::nullopt);

// Whether atom is one of the structure's atoms 1 to natom.
[[nodiscard]] bool isAtomOf(const Model& m, Integer atom);

// "'<text>' in <field> is not an atom of this structure; ..." then outcome, for a typed number
// that names no atom.
[[nodiscard]] std::string notAnAtomMessage(const Model& m, std::string_view field,
                                           std::string_view text, std::string_view outcome);

// "Use only the atom number to specify atoms (all symmetries will be used). There are <natom>
// atoms."
[[nodiscard]] std::string atomCountHint(const Model& m);
