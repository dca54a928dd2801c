// The thermal window's Interpret on any text. The input holds: a line with the default type
// field, led by "~" for the swapped order of the cross terms; atom lines up to a blank line,
// which make the atoms the thermal lines name; then the thermal lines.
#include "core/positional.h"
#include "fuzzsupport.h"
#include "params/thermaltext.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FreshModel fresh;
    const auto lines = inputLines(inputText(data, size));
    if (lines.empty()) {
        return 0;
    }
    std::string_view defaultType = lines[0];
    const bool swapped = !defaultType.empty() && defaultType.front() == '~';
    if (swapped) {
        defaultType.remove_prefix(1);
    }
    std::size_t next = 1;
    for (; next < lines.size() && !lines[next].empty(); ++next) {
        (void)positional(Module1, lines[next]);
    }
    std::string text;
    for (++next; next < lines.size(); ++next) {
        text += std::string(lines[next]) + "\n";
    }

    const std::string before = thermalText(Module1);
    const ThermalOutcome outcome = interpretThermal(Module1, text, swapped, defaultType);
    if (!outcome.ok) {
        require(!outcome.message.empty(), "a refused interpretation gives no message");
        require(thermalText(Module1) == before, "a refused interpretation changed the model");
        return 0;
    }
    require(storesOnlyFiniteNumbers(Module1), "Interpret stored a number that is not finite");
    (void)thermalText(Module1);
    (void)amplitudeRows(Module1);

    // What the window shows, read back as shown, sets nothing: the lines stand for the atoms
    // they were shown for, also among atoms of one name.
    const ThermalView view = thermalView(Module1);
    const auto shown = Module1.tp;
    const ThermalOutcome again = interpretThermal(Module1, view.text, swapped, "9", view.shown);
    require(again.ok && again.notice.empty(), "the text as shown was refused");
    require(Module1.tp == shown, "the text as shown changed the thermal parameters");
    return 0;
}
