#include "files/filewrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include <sys/resource.h>

namespace {

// The limit on the size of files this process writes (ulimit -f), when one is set.
std::optional<std::uint64_t> fileSizeLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

std::string beyondLimit(std::uint64_t limit)
{
    return "the file would exceed the size limit of " + std::to_string(limit) +
           " bytes set for this program (ulimit -f)";
}

std::string qtCause(const QSaveFile& file)
{
    return file.errorString().toStdString();
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view bytes)
{
    // Checked first, so the temporary file is not even begun.
    if (const auto limit = fileSizeLimit(); limit && bytes.size() > *limit) {
        return beyondLimit(*limit);
    }
    QSaveFile file(QString::fromStdString(path));
    // Unbuffered: a buffered rest that fails to reach the disk when commit() flushes it goes
    // unreported there, and a cut file would replace the whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return qtCause(file);
    }
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    const qint64 written = file.write(bytes.data(), size);
    const int cause = errno;
    if (written != size) {
        // A short write sets no error of the file's own; errno tells why the disk stopped.
        if (file.error() != QFileDevice::NoError) {
            return qtCause(file);
        }
        if (cause == EFBIG) {
            return beyondLimit(fileSizeLimit().value_or(static_cast<std::uint64_t>(written)));
        }
        if (cause != 0) {
            return std::generic_category().message(cause);
        }
        return "only " + std::to_string(written) + " of its " + std::to_string(size) +
               " bytes could be written";
    }
    if (!file.commit()) {
        return qtCause(file);
    }
    return std::nullopt;
}

std::string shownFileName(const std::string& path)
{
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    return name.empty() ? path : name;
}
