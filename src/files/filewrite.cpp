#include "files/filewrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string notAFileClause(mode_t mode)
{
    return "it is " + kindOf(mode) + ", not a file";
}

// Why the path may not be written over: it names something that is not a regular file (links
// followed), or it cannot be looked at for another reason than that nothing is there yet (a
// loop of links, say, which the rename would replace). Empty for a regular file or a new one.
std::optional<WriteFailure> refusedTarget(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        return WriteFailure{notAFileClause(info.st_mode), true};
    }
    // A link to nothing is written through: its target is made.
    if (errno == ENOENT) {
        return std::nullopt;
    }
    return WriteFailure{causeOf(errno)};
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

}  // namespace

std::optional<WriteFailure> writeWholeFile(const std::string& path, std::string_view bytes)
{
    // Checked first, so the temporary file is not even begun.
    if (auto refused = refusedTarget(path)) {
        return refused;
    }
    if (const auto limit = fileSizeLimit(); limit && bytes.size() > *limit) {
        return WriteFailure{beyondLimit(*limit)};
    }
    // QSaveFile follows a link to its target, writes beside the target and renames over it.
    QSaveFile file(QString::fromStdString(path));
    // Unbuffered: a buffered rest that fails to reach the disk when commit() flushes it goes
    // unreported there, and a cut file would replace the whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return WriteFailure{qtCause(file)};
    }
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    const qint64 written = file.write(bytes.data(), size);
    const int cause = errno;
    if (written != size) {
        // A short write sets no error of the file's own; errno tells why the disk stopped.
        if (file.error() != QFileDevice::NoError) {
            return WriteFailure{qtCause(file)};
        }
        if (cause == EFBIG) {
            return WriteFailure{
                beyondLimit(fileSizeLimit().value_or(static_cast<std::uint64_t>(written)))};
        }
        if (cause != 0) {
            return WriteFailure{causeOf(cause)};
        }
        return WriteFailure{"only " + std::to_string(written) + " of its " +
                            std::to_string(size) + " bytes could be written"};
    }
    // Something else may have taken the name while the bytes were written.
    if (auto refused = refusedTarget(path)) {
        file.cancelWriting();
        return refused;
    }
    if (!file.commit()) {
        return WriteFailure{qtCause(file)};
    }
    return std::nullopt;
}

std::string shownFileName(const std::string& path)
{
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    return name.empty() ? path : name;
}

WholeFile readRegularFile(const std::string& path, std::uint64_t largest,
                          std::string_view tooLarge)
{
    const auto failed = [](std::string why) { return WholeFile{{}, std::move(why)}; };
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return failed("could not be opened: " + notAFileClause(info.st_mode));
    }
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        return failed("could not be opened: " + causeOf(errno));
    }
    if (::fstat(file.get(), &info) != 0) {
        return failed("could not be read: " + causeOf(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failed("could not be opened: " + notAFileClause(info.st_mode));
    }
    if (static_cast<std::uint64_t>(info.st_size) > largest) {
        return failed(std::string(tooLarge));
    }
    WholeFile whole;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failed("could not be read: " + causeOf(errno));
        }
        if (got == 0) {
            return whole;
        }
        whole.bytes.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same bound.
        if (whole.bytes.size() > largest) {
            return failed(std::string(tooLarge));
        }
    }
}
