// The parameter window's Interpret on any fields. The input holds them in the window's order:
// a line each for the title, the space group and the six cell fields, the equivalent positions
// up to a line "@", a line for the centering, then the atom lines.
#include "files/textencoding.h"
#include "fuzzsupport.h"
#include "core/positional.h"
#include "core/textutil.h"
#include "params/fieldlines.h"
#include "params/linepairing.h"
#include "params/paraminterpret.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

ParamFields fieldsOf(std::string_view text)
{
    const auto lines = inputLines(text);
    std::size_t next = 0;
    const auto line = [&]() -> std::string {
        return next < lines.size() ? std::string(lines[next++]) : std::string();
    };
    ParamFields f;
    f.title = line();
    f.spaceGroup = line();
    for (auto& cell : f.cell) {
        cell = line();
    }
    while (next < lines.size() && lines[next] != "@") {
        f.positions += line() + "\n";
    }
    ++next;  // the "@"
    f.centering = line();
    while (next < lines.size()) {
        f.atoms += line() + "\n";
    }
    return f;
}

// The structure shown, then every atom line replaced by a CIF row of the atom's name and place
// with the value and adp type given: each atom keeps its thermal parameters exactly, whichever
// line stands for it.
void requireCifRowsKeepThermalParameters(ParamFields& f, const char* valueAndType,
                                         const char* fault)
{
    Module1.translate = 1;
    ParamShown shown;
    require(interpretParameters(Module1, f, &shown).ok, "showing the structure in the fields failed");
    std::string rows;
    for (Integer i = 1; i <= std::min(Module1.natom, maxAtoms); ++i) {
        const std::string line = atomLine(Module1, i);
        const auto fields = atomRecordFields(line);
        rows += Module1.chem(i) + " X";
        for (std::size_t k = 1; k <= 3; ++k) {
            rows += " " + std::string(trimmed(fields[k]));
        }
        rows += " " + std::string(valueAndType) + "\n";
    }
    f.atoms = rows;
    const Model before = Module1;
    require(interpretParameters(Module1, f, &shown).ok, "CIF rows of the shown atoms were refused");
    require(Module1.natom == before.natom && Module1.tp == before.tp, fault);
}

// CIF rows whose value is unknown leave every atom's thermal parameters as they are, where the
// names tell the atoms apart (two rows alike may each stand for either atom); those of an
// anisotropic type leave every ellipsoid, once every atom has the same one. Only for names a
// blank-separated row can hold.
void requireCifRowsKeepWhatTheyDoNotGive(ParamFields f)
{
    const Integer atoms = std::min(Module1.natom, maxAtoms);
    std::vector<std::vector<std::string>> names;
    for (Integer i = 1; i <= atoms; ++i) {
        const std::string& name = Module1.chem(i);
        if (name.empty() || name.find_first_of(" \t,") != std::string::npos) {
            return;
        }
        names.push_back(atomLineFields(name).keys);  // as the pairing compares them
    }
    if (atoms < 1) {
        return;
    }
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) == names.end()) {
        requireCifRowsKeepThermalParameters(
            f, "? Uiso 1", "CIF rows of an unknown value changed an atom's thermal parameters");
        requireCifRowsKeepThermalParameters(
            f, ". Bani 1",
            "CIF rows of an inapplicable value changed an atom's thermal parameters");
    }
    for (Integer i = 1; i <= atoms; ++i) {
        for (int k = 1; k <= 6; ++k) {
            Module1.tp(k, i) = k <= 3 ? 0.01f * static_cast<Single>(k) : 0.001f;
        }
        Module1.tp(7, i) = 8;
    }
    requireCifRowsKeepThermalParameters(
        f, "0.0200(2) Uani 1", "CIF rows of an anisotropic type changed an atom's ellipsoid");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FreshModel fresh;
    // Fields give UTF-8, whatever was typed or pasted.
    const std::string text = decodeText(inputText(data, size), LineEnds::anyBreak).text;
    ParamFields f = fieldsOf(text);
    (void)moveHydrogenToEnd(f.atoms);
    const ParamFields typed = f;
    ParamOutcome outcome = interpretParameters(Module1, f);
    if (!outcome.ok) {
        require(!outcome.message.empty(), "a refused interpretation gives no message");
        require(f.atoms == typed.atoms && f.positions == typed.positions &&
                    f.cell == typed.cell,
                "a refused interpretation changed the fields");
        return 0;
    }
    require(storesOnlyFiniteNumbers(Module1), "Interpret stored a number that is not finite");
    for (Integer i = 1; i <= std::min(Module1.natom, maxAtoms); ++i) {
        require(Module1.chem(i).find_first_of(" \t") == std::string::npos,
                "a typed atom name holds a blank or a tab");
        require(!controlOrLineBreak(Module1.chem(i)),
                "a typed atom name holds a control character or a line break");
    }
    // Every line that is not blank gives an atom or an operator, or the fields are refused.
    require(Module1.natom ==
                static_cast<Integer>(typedLines(withLineFeeds(typed.atoms)).lines.size()),
            "an atom line gave no atom");
    require(Module1.nsym >=
                static_cast<Integer>(typedLines(withLineFeeds(typed.positions)).lines.size()),
            "an equivalent position gave no operator");
    requireSavedFileReadsBack(Module1);

    // The structure shown in the fields again and read back from them: as the window does, with
    // what it showed, nothing changes; as it once did, everything is read again.
    Module1.translate = 1;
    ParamShown shown;
    outcome = interpretParameters(Module1, f, &shown);
    require(outcome.ok, "showing the structure in the fields failed");
    const Model showing = Module1;
    ParamFields untouched = f;
    outcome = interpretParameters(Module1, untouched, &shown);
    require(outcome.ok, "fields left as shown were refused");
    require(Module1.natom == showing.natom && Module1.nsym == showing.nsym &&
                Module1.chem == showing.chem && Module1.pp == showing.pp &&
                Module1.tp == showing.tp && Module1.fs == showing.fs &&
                Module1.ts == showing.ts && Module1.a == showing.a &&
                Module1.refv == showing.refv && Module1.latom == showing.latom &&
                Module1.atomsid == showing.atomsid && Module1.c == showing.c,
            "fields left as shown changed the structure");
    outcome = interpretParameters(Module1, f);
    if (outcome.ok) {
        require(storesOnlyFiniteNumbers(Module1), "Interpret stored a number that is not finite");
    }
    requireCifRowsKeepWhatTheyDoNotGive(f);
    return 0;
}
