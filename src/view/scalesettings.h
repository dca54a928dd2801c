#pragma once
// The scale and output settings of the scale window: reading its fields, defaults, button values.
#include "core/model.h"

#include <array>
#include <optional>
#include <string>

// The texts of the four fields: ellipsoid, overall and hydrogen scale factor, stereo rotation.
struct ScaleFields {
    std::string ellipsoid;
    std::string overall;
    std::string hydrogen;
    std::string stereo;
};

// The largest scale factor a field may give; far larger ones would take the drawing beyond
// the range of its numbers.
inline constexpr Single largestScaleFactor = 100;

// "Adjust": scal2, scal0, scal4 and stereorotation from the fields. A hydrogen factor or stereo
// rotation of 0 (an empty field too) becomes 1. A field that is not one number, an ellipsoid or
// overall factor of 0 or less, a negative hydrogen factor, a factor above 0 that a structure
// file would save as 0 (up to 0.0005), any factor above the largest or a stereo rotation beyond
// 180 degrees either way is refused with a message naming the field, and nothing changes.
[[nodiscard]] std::optional<std::string> adjustScales(Model& m, const ScaleFields& fields);

// "Close": the same, but a field that holds the text of its setting in force (scaleFieldTexts)
// is not read and its setting stays as it is, so that closing an untouched window changes
// nothing, even where a file gave a setting the field would refuse or more digits than it shows.
[[nodiscard]] std::optional<std::string> keepScales(Model& m, const ScaleFields& fields);

// "Default": scal2 1.5382 (50 % probability), scal0 0.85, scal4 1, scal3 1, stereorotation 1.
void defaultScales(Model& m);

// The fields' texts for the current settings, as plain numbers.
[[nodiscard]] ScaleFields scaleFieldTexts(const Model& m);

// Line thickness buttons 0 to 4: 1/2, 1, 3/2, 2, 3.
inline constexpr std::array<Single, 5> lineThicknesses = {0.5f, 1, 1.5f, 2, 3};
// Saving size buttons 0 to 5: 1/2, 1, 2, 3, 4, 5.
inline constexpr std::array<Single, 6> savingSizes = {0.5f, 1, 2, 3, 4, 5};

// The button of a group whose value equals v exactly; none for any other value.
template <std::size_t N>
[[nodiscard]] std::optional<int> buttonOf(const std::array<Single, N>& values, Single v)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (values[i] == v) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// The plot window size rows; the row number is iw.
inline constexpr std::array<const char*, 8> windowSizeRows = {
    "640x480 (16:12)",  "800x600 (16:12)", "1024x768 (16:12)", "1200x800 (16:10)",
    "1440x900 (16:10)", "1280x720 (16:9)", "1920x1080 (16:9)", "1200x600 (16:8)",
};
