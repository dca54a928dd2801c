#pragma once
// Whole files written safely, and files named in messages.
#include <optional>
#include <string>
#include <string_view>

// Writes bytes as the whole content of the file at path, through a temporary file renamed into
// place, so a failed write leaves the file on disk as it was. Empty on success; otherwise why
// the write failed, as a clause for a message: "the file would exceed ...".
[[nodiscard]] std::optional<std::string> writeWholeFile(const std::string& path,
                                                        std::string_view bytes);

// The file as a message names it: its name without the folder, or the whole path where that
// names no file (it ends in a folder separator).
[[nodiscard]] std::string shownFileName(const std::string& path);
