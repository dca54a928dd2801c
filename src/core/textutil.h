#pragma once
// Field separators, blank handling, right-justified columns and the three-button question.
#include "core/model.h"

#include <string>
#include <string_view>

// Comma, tab, blank: fields split at the first comma, else the first tab, else the first blank.
inline constexpr std::string_view fieldSeparators = ",\t ";

[[nodiscard]] Integer cpos(std::string_view s, std::string_view set, Integer start);
[[nodiscard]] std::string removespace(std::string_view s);
[[nodiscard]] std::string aright(std::string_view s, Single n);
[[nodiscard]] int choice(const std::string& message, const std::string& explanation,
                         const std::string& action, const std::string& alternate,
                         const std::string& cancel);
