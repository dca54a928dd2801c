#include "view/scalesettings.h"

#include "core/numtext.h"
#include "core/textutil.h"

#include <cmath>

namespace {

struct Read {
    Single value = 0;
    std::optional<std::string> problem;
};

std::string refusal(const char* field, const std::string& text)
{
    return std::string(field) + " '" + removespace(text) +
           "' must be a number above 0 and at most " + generalForm(largestScaleFactor) +
           ". The scale factors were not changed.";
}

// A factor that must be above 0; zeroBecomesOne for the fields where 0 means "the default".
Read readFactor(const char* field, const std::string& text, bool zeroBecomesOne)
{
    Read r;
    r.problem = decimalCommaRefusal({{field, text}}, "The scale factors were not changed.");
    if (r.problem) {
        return r;
    }
    r.value = readSingle(text);
    if (zeroBecomesOne && r.value == 0) {
        r.value = 1;
    }
    if (!(r.value > 0 && r.value <= largestScaleFactor)) {
        r.problem = refusal(field, text);
    }
    return r;
}

struct Factors {
    Single ellipsoid = 0;
    Single overall = 0;
    Single hydrogen = 0;
};

std::optional<std::string> readFactors(const ScaleFields& fields, Factors& f)
{
    const Read reads[] = {
        readFactor("Ellipsoid scale factor", fields.ellipsoid, false),
        readFactor("Overall scale factor", fields.overall, false),
        readFactor("Hydrogen scale factor", fields.hydrogen, true),
    };
    for (const Read& r : reads) {
        if (r.problem) {
            return r.problem;
        }
    }
    f = {reads[0].value, reads[1].value, reads[2].value};
    return std::nullopt;
}

void store(Model& m, const Factors& f)
{
    m.scal2 = f.ellipsoid;
    m.scal0 = f.overall;
    m.scal4 = f.hydrogen;
}

}  // namespace

std::optional<std::string> adjustScales(Model& m, const ScaleFields& fields)
{
    Factors f;
    if (auto problem = readFactors(fields, f)) {
        return problem;
    }
    if (auto problem = decimalCommaRefusal({{"Stereo rotation", fields.stereo}},
                                           "The scale factors were not changed.")) {
        return problem;
    }
    // An angle either way; 0 would make the two images one.
    Single stereo = readSingle(fields.stereo);
    if (stereo == 0) {
        stereo = 1;
    }
    store(m, f);
    m.stereorotation = stereo;
    return std::nullopt;
}

std::optional<std::string> keepScales(Model& m, const ScaleFields& fields)
{
    Factors f;
    if (auto problem = readFactors(fields, f)) {
        return problem;
    }
    store(m, f);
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
