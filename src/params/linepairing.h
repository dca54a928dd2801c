#pragma once
// Which line of an edited text stands for which line a window showed, so that an edit lands on
// the atom or operator its line was shown for.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The part of a line that names what it stands for (an atom line's name); empty for lines
// without a name, such as equivalent positions.
using LineName = std::string_view (*)(std::string_view line);

// The name of an atom line: the text before its first comma, tab or blank.
[[nodiscard]] std::string_view atomLineName(std::string_view line);

// For each edited line, the index of the shown line it stands for; none for a line typed anew.
// Each shown line stands for at most one edited line. A line left as it was, or only moved,
// pairs with a shown line of the same text. A changed line pairs with a shown line that stood
// in its place, between the same unchanged lines: first one of the same name (either case),
// then one that differs only in the name (a rename), then the others in their order. A changed
// line that moved pairs with the only shown line of its name left over, when its name is also
// the only one of the edited lines left over. Lines compare as given: the callers trim them and
// cut runs of blanks.
[[nodiscard]] std::vector<std::optional<std::size_t>> pairLines(
    const std::vector<std::string>& shown, const std::vector<std::string>& edited,
    LineName name = nullptr);
