#pragma once
// The program's file types: "text" for structure files (and CIF files), "image" for pictures.
#include "core/dialogs.h"

#include <vector>

namespace FileTypes {

// "text": the extensions dvk, txt and cif.
[[nodiscard]] const FileType& text();
// "image": the extension png.
[[nodiscard]] const FileType& image();
// Every type, "text" first.
[[nodiscard]] const std::vector<FileType>& all();

}  // namespace FileTypes
