#include "view/scalesettings.h"

#include "core/numtext.h"
#include "core/typedfield.h"

#include <utility>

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

}  // namespace

std::optional<std::string> adjustScales(Model& m, const ScaleFields& fields)
{
    const std::pair<FieldRule, const std::string&> read[] = {
        {factorRule("Ellipsoid scale factor", false), fields.ellipsoid},
        {factorRule("Overall scale factor", false), fields.overall},
        {factorRule("Hydrogen scale factor", true), fields.hydrogen},
        {stereoRule, fields.stereo},
    };
    Single values[4] = {};
    for (std::size_t k = 0; k < 4; ++k) {
        const FieldRead r = readField(read[k].first, read[k].second, unchanged);
        if (r.refusal) {
            return r.refusal;
        }
        values[k] = static_cast<Single>(r.value);
    }
    m.scal2 = values[0];
    m.scal0 = values[1];
    m.scal4 = values[2] == 0 ? 1 : values[2];
    m.stereorotation = values[3] == 0 ? 1 : values[3];
    return std::nullopt;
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
