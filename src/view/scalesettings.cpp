#include "view/scalesettings.h"

#include "core/numtext.h"
#include "core/typedfield.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr std::string_view unchanged = "The scale factors were not changed.";

// A structure file keeps the factors to three decimals: up to this, a factor is saved as 0,
// which reads back as the start value.
constexpr double factorSavedAsZero = 0.0005;

// An ellipsoid or overall factor of 0 would draw nothing; a hydrogen factor or stereo rotation
// of 0, an empty field too, means 1.
constexpr FieldRule factorRule(std::string_view label, bool zeroMeansOne)
{
    FieldRule rule{label, "a scale factor", FieldKind::decimal, 0, largestScaleFactor};
    rule.aboveLowest = !zeroMeansOne;
    rule.savedAsZeroUpTo = factorSavedAsZero;
    if (zeroMeansOne) {
        rule.whenEmpty = 0;
    }
    return rule;
}

// A field of the window and the setting it gives.
struct FieldSetting {
    FieldRule rule;
    std::string ScaleFields::*text;
    Single Model::*setting;
};

constexpr FieldSetting fieldSettings[] = {
    {factorRule("Ellipsoid scale factor", false), &ScaleFields::ellipsoid, &Model::scal2},
    {factorRule("Overall scale factor", false), &ScaleFields::overall, &Model::scal0},
    {factorRule("Hydrogen scale factor", true), &ScaleFields::hydrogen, &Model::scal4},
    // An angle either way; beyond half a turn the images repeat those of smaller angles.
    {{"Stereo rotation", "a number of degrees", FieldKind::decimal, -180, 180, false, 0},
     &ScaleFields::stereo,
     &Model::stereorotation},
};

std::optional<std::string> readScales(Model& m, const ScaleFields& fields, bool changedOnly)
{
    const ScaleFields inForce = scaleFieldTexts(m);
    std::optional<Single> values[std::size(fieldSettings)];
    for (std::size_t k = 0; k < std::size(fieldSettings); ++k) {
        const FieldSetting& f = fieldSettings[k];
        if (changedOnly && fields.*f.text == inForce.*f.text) {
            continue;
        }
        const FieldRead r = readField(f.rule, fields.*f.text, unchanged);
        if (r.refusal) {
            return r.refusal;
        }
        // The fields that may be empty, as 0, take 0 as 1.
        const auto value = static_cast<Single>(r.value);
        values[k] = f.rule.whenEmpty && value == 0 ? 1 : value;
    }
    for (std::size_t k = 0; k < std::size(fieldSettings); ++k) {
        if (values[k]) {
            m.*fieldSettings[k].setting = *values[k];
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
