#include "params/thermaltext.h"

#include "core/numtext.h"
#include "core/textutil.h"
#include "core/therm.h"
#include "files/textlines.h"
#include "params/fieldlines.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr const char* fiveDecimals = "\\ 0.00000;-0.00000;\\ 0.00000";

// The first atom of that name, 1 to natom; none when no name is equal.
std::optional<Integer> atomNamed(const Model& m, std::string_view name)
{
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        if (equalsNoCase(name, m.chem(i))) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string thermalText(const Model& m)
{
    std::string text;
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        text += aright(m.chem(i), 6);
        for (int k = 1; k <= 6; ++k) {
            text += ", " + formatNumber(m.tp(k, i), fiveDecimals);
        }
        text += ", " + formatNumber(m.tp(7, i), "0") + m.CR;
    }
    return text;
}

std::vector<std::string> amplitudeRows(const Model& m)
{
    std::vector<std::string> rows;
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        std::string row = aright(m.chem(i), 6);
        for (int k = 1; k <= 3; ++k) {
            row += " " + formatNumber(m.ev(k, i), fiveDecimals);
        }
        rows.push_back(row);
    }
    return rows;
}

ThermalOutcome interpretThermal(Model& m, std::string_view text, bool swapped,
                                std::string_view defaultType)
{
    Model draft = m;
    const auto type = static_cast<Single>(std::trunc(readSingle(defaultType)));
    draft.aniso = std::string(swapped ? swappedOrder : plainOrder);
    const LeadingLines read = leadingLines(withLineFeeds(text));
    const std::size_t lines =
        std::min(read.lines.size(), static_cast<std::size_t>(std::max<Integer>(draft.natom, 0)));
    for (std::size_t n = 0; n < lines; ++n) {
        const std::string_view line = read.lines[n];
        Integer separators[8] = {};  // positions of separators 1 to 7; -1 where a line lacks it
        Integer from = 0;
        for (int k = 1; k <= 7; ++k) {
            separators[k] = from < 0 ? -1 : cpos(line, fieldSeparators, from);
            from = separators[k] < 0 ? -1 : separators[k] + 1;
        }
        const std::string name(trimmed(
            line.substr(0, separators[1] < 0 ? line.size() : static_cast<std::size_t>(separators[1]))));
        const auto atom = atomNamed(draft, name);
        if (!atom) {
            return {false, "Atom name " + name + " does not match previous names. Please check values."};
        }
        const auto after = [&](int k) {
            return line.substr(static_cast<std::size_t>(separators[k]) + 1);
        };
        for (int k = 1; k <= 6; ++k) {
            draft.tp(k, *atom) = separators[k] < 0 ? 0 : readSingle(after(k));
        }
        draft.tp(7, *atom) = separators[7] < 0 ? type : readSingle(after(7));
    }
    therm(draft);
    m = std::move(draft);
    return {};
}
