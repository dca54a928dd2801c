#include "files/structureio.h"

#include "core/dialogs.h"
#include "files/filetypes.h"
#include "files/structurefile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace {

// Far beyond the largest structure the tables hold; a bigger file is not a structure file,
// and reading it whole would only cost memory.
constexpr qint64 largestFile = 16 * 1024 * 1024;

std::string fileName(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

}  // namespace

bool loadStructureFile(Model& m, const std::string& path)
{
    const std::string name = fileName(path);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().message("'" + name + "' could not be opened: " +
                          file.errorString().toStdString() + ". Nothing was loaded.");
        return false;
    }
    if (file.size() > largestFile) {
        dialogs().message("'" + name + "' is too large to be a structure file. Nothing was "
                          "loaded.");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        dialogs().message("'" + name + "' could not be read: " +
                          file.errorString().toStdString() + ". Nothing was loaded.");
        return false;
    }
    const auto result =
        readStructure(m, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (result.status != ReadStatus::ok) {
        dialogs().message(result.message);
        return false;
    }
    m.filename = name;
    for (const auto& notice : result.notices) {
        dialogs().message(notice);
    }
    return true;
}

bool writeStructureFile(const Model& m, const std::string& path)
{
    const std::string text = structureText(m);
    QSaveFile file(QString::fromStdString(path));
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), static_cast<qint64>(text.size())) ==
                             static_cast<qint64>(text.size()) &&
                         file.commit();
    if (!written) {
        dialogs().message("'" + fileName(path) + "' could not be saved: " +
                          file.errorString().toStdString() + ". The file on disk was not changed.");
    }
    return written;
}

void saveStructure(Model& m)
{
    m.filename = offeredSaveName(m.filename);
    const auto path = dialogs().saveFile(m.filename, {FileTypes::text()});
    if (!path) {
        return;
    }
    m.filename = fileName(*path);
    (void)writeStructureFile(m, *path);
}
