#include "view/scalesettings.h"

#include "core/numtext.h"
#include "core/typedfield.h"

#include <cstddef>

namespace {

constexpr std::string_view unchanged = "The scale factors were not changed.";

// An ellipsoid or overall factor of 0 would draw nothing; a hydrogen factor or stereo rotation
// of 0, an empty field too, means 1.
FieldRule factorRule(std::string_view label, bool zeroMeansOne)
{
    FieldRule rule{label, "a scale factor", FieldKind::decimal, 0, largestScaleFactor};
    rule.aboveLowest = !zeroMeansOne;
    if (zeroMeansOne) {
        rule.whenEmpty = 0;
    }
    return rule;
}

// An angle either way; beyond half a turn the images repeat those of smaller angles.
constexpr FieldRule stereoRule{"Stereo rotation", "a number of degrees", FieldKind::decimal,
                               -180, 180, false, 0};

std::optional<std::string> readScales(Model& m, const ScaleFields& fields, bool changedOnly)
{
    const ScaleFields inForce = scaleFieldTexts(m);
    const auto field = [](const ScaleFields& f, std::size_t k) -> const std::string& {
        const std::string* texts[] = {&f.ellipsoid, &f.overall, &f.hydrogen, &f.stereo};
        return *texts[k];
    };
    const FieldRule rules[] = {
        factorRule("Ellipsoid scale factor", false),
        factorRule("Overall scale factor", false),
        factorRule("Hydrogen scale factor", true),
        stereoRule,
    };
    Single* const settings[] = {&m.scal2, &m.scal0, &m.scal4, &m.stereorotation};
    std::optional<Single> values[4];
    for (std::size_t k = 0; k < 4; ++k) {
        if (changedOnly && field(fields, k) == field(inForce, k)) {
            continue;
        }
        const FieldRead r = readField(rules[k], field(fields, k), unchanged);
        if (r.refusal) {
            return r.refusal;
        }
        values[k] = static_cast<Single>(r.value);
    }
    // A hydrogen factor or stereo rotation of 0 means 1.
    for (std::size_t k = 0; k < 4; ++k) {
        if (values[k]) {
            *settings[k] = k >= 2 && *values[k] == 0 ? 1 : *values[k];
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> adjustScales(Model& m, const ScaleFields& fields)
{
    return readScales(m, fields, false);
}

std::optional<std::string> keepScales(Model& m, const ScaleFields& fields)
{
    return readScales(m, fields, true);
}

void defaultScales(Model& m)
{
    m.scal2 = 1.5382f;
    m.scal0 = 0.85f;
    m.scal4 = 1;
    m.scal3 = 1;
    m.stereorotation = 1;
}

ScaleFields scaleFieldTexts(const Model& m)
{
    return {generalForm(m.scal2), generalForm(m.scal0), generalForm(m.scal4),
            generalForm(m.stereorotation)};
}
