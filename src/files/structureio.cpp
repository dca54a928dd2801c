#include "files/structureio.h"

#include "core/dialogs.h"
#include "files/filetypes.h"
#include "files/filewrite.h"
#include "files/structurefile.h"

#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond the largest structure the tables hold; a bigger file is not a structure file,
// and reading it whole would only cost memory.
constexpr off_t largestFile = 16 * 1024 * 1024;

std::string fileName(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string quotedName(const std::string& path)
{
    return "'" + shownFileName(path) + "'";
}

std::string causeOf(int error)
{
    return std::generic_category().message(error);
}

// What a file that is not a regular one is, for a message.
std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "no regular file";
}

// Closes the descriptor when reading ends, whichever way.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

// The whole content of the regular file at path into bytes. Empty on success; otherwise why it
// was not read, as the rest of a sentence after the file's name. A named pipe would wait for a
// writer forever and a device such as /dev/zero never ends, so only a regular file is read: its
// type is checked before it is opened, and again on what was opened (something else may have
// taken the name in between), which is opened without waiting for a writer.
std::optional<std::string> readRegularFile(const std::string& path, std::string& bytes)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return "could not be opened: it is " + kindOf(info.st_mode) + ", not a file";
    }
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        return "could not be opened: " + causeOf(errno);
    }
    if (::fstat(file.get(), &info) != 0) {
        return "could not be read: " + causeOf(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return "could not be opened: it is " + kindOf(info.st_mode) + ", not a file";
    }
    if (info.st_size > largestFile) {
        return "is too large to be a structure file";
    }
    bytes.clear();
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return "could not be read: " + causeOf(errno);
        }
        if (got == 0) {
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() > static_cast<std::size_t>(largestFile)) {
            return "is too large to be a structure file";
        }
    }
}

}  // namespace

bool loadStructureFile(Model& m, const std::string& path)
{
    const std::string name = quotedName(path);
    std::string bytes;
    if (const auto failure = readRegularFile(path, bytes)) {
        dialogs().message(name + " " + *failure + ". Nothing was loaded.");
        return false;
    }
    const auto result = readStructure(m, bytes);
    if (result.status != ReadStatus::ok) {
        dialogs().message(result.message);
        return false;
    }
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
        dialogs().message(quotedName(path) + " could not be saved: " + *failure +
                          ". The file on disk was not changed.");
    }
    return !failure;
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
