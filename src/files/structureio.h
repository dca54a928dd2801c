#pragma once
// Structure files on disk: reading one into the model, the Save command and its atomic write.
// Failures reach the user as one message through the dialog seam.
#include "core/model.h"

#include <string>

// Reads the structure file at path into m and sets m.filename to the file's name. Only a
// regular file is read: a folder, named pipe or device is refused at once, without waiting on
// it. When the file cannot be read or is refused, shows why and leaves m as it was; returns
// false then.
[[nodiscard]] bool loadStructureFile(Model& m, const std::string& path);

// Writes the structure file of m to path through a temporary file renamed into place, so a
// failed write leaves an existing file whole; a link is written through to its target. A path
// that names a named pipe, a device or a folder (or a link to one) is refused at once. Shows
// why and returns false on failure.
[[nodiscard]] bool writeStructureFile(const Model& m, const std::string& path);

// The Save command: offers the current name (see offeredSaveName) in the save dialog, then
// takes the chosen file's name and writes the file. Cancelled: nothing is written.
void saveStructure(Model& m);
