/*
 * Loads and saves structure files, and every failure reaches the user as a single message through
 * dialogs(). Loading reads the whole file under a size cap and parses it with readStructure. Only
 * when both succeed are m.filename set and the notices shown. Saving puts the offered name into
 * m.filename, then the chosen path's name, before writing, so that name stays even when the write
 * fails.
 */
#include "files/structureio.h"

#include "core/dialogs.h"
#include "files/filetypes.h"
#include "files/filewrite.h"
#include "files/structurefile.h"

#include <QFileInfo>
#include <QString>

#include <cstdint>

namespace {

// Far beyond the largest structure the tables hold; a bigger file is not a structure file,
// and reading it whole would only cost memory.
constexpr std::uint64_t largestFile = 16 * 1024 * 1024;

std::string fileName(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string quotedName(const std::string& path)
{
    return "'" + shownFileName(path) + "'";
}

}  // namespace

bool loadStructureFile(Model& m, const std::string& path)
{
    const std::string name = quotedName(path);
    const WholeFile file =
        readRegularFile(path, largestFile, "is too large to be a structure file");
    if (file.failure) {
        dialogs().message(name + " " + *file.failure + ". Nothing was loaded.");
        return false;
    }
    // Passing the shown name lets readStructure name the file in its messages and notices.
    const auto result = readStructure(m, file.bytes, shownFileName(path));
    if (result.status != ReadStatus::ok) {
        dialogs().message(result.message);
        return false;
    }
    // readStructure leaves the file name to its caller, so it is set here and only after a full
    // read.
    m.filename = fileName(path);
    for (const auto& notice : result.notices) {
        dialogs().message(notice);
    }
    return true;
}

bool writeStructureFile(const Model& m, const std::string& path)
{
    const auto failure = writeWholeFile(path, structureText(m));
    if (failure) {
        // notAFile picks the closing sentence, since no file was there to keep.
        dialogs().message(quotedName(path) + " could not be saved: " + failure->cause + ". " +
                          (failure->notAFile ? "Nothing was saved."
                                             : "The file on disk was not changed."));
    }
    return !failure;
}

void saveStructure(Model& m)
{
    // This stays as the model's name even when the dialog is cancelled.
    m.filename = offeredSaveName(m.filename);
    // No suffix: a structure file is saved under the name as typed.
    const auto path = dialogs().saveFile(m.filename, {FileTypes::text()}, {});
    if (!path) {
        return;
    }
    m.filename = fileName(*path);
    (void)writeStructureFile(m, *path);
}
