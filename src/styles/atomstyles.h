#pragma once
// The atom style window's Change: one kind code for a typed range of atom numbers.
#include "core/model.h"

#include <optional>
#include <string>
#include <string_view>

// Gives every atom From to To the kind code, the two texts read as typed atom numbers. A To
// below From becomes From (an empty To styles the From atom alone) and a To beyond the last atom
// becomes the last atom. A From that is no atom of the structure, or a field that is not one
// whole number, is refused: the model stays as it was and the message for the user comes back.
[[nodiscard]] std::optional<std::string> setAtomStyle(Model& m, std::string_view fromText,
                                                      std::string_view toText, Integer code);
