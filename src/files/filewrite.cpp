#include "files/filewrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <locale.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// The permissions a new file gets: the process's umask read back at once; the program has no
// other thread making files meanwhile.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Why the file at path, a link followed, may not be replaced: it exists and is no regular
// file, or it cannot be looked at. Nothing there is no reason: the write makes the file.
std::optional<WriteFailure> refusedKind(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        return WriteFailure{notAFileClause(info.st_mode), true};
    }
    if (errno == ENOENT) {
        return std::nullopt;
    }
    return WriteFailure{causeOf(errno)};
}

// The real path of the folder, links followed all the way; empty with errno set when the
// system cannot reach it.
std::string realFolder(const std::string& folder)
{
    char* real = ::realpath(folder.c_str(), nullptr);
    if (real == nullptr) {
        return {};
    }
    std::string path(real);
    std::free(real);
    return path;
}

// The text of the link at path; empty with errno set when it cannot be read.
std::optional<std::string> linkText(const std::string& path)
{
    std::string text(256, '\0');
    while (true) {
        const ssize_t got = ::readlink(path.c_str(), text.data(), text.size());
        if (got < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(got) < text.size()) {
            text.resize(static_cast<std::size_t>(got));
            return text;
        }
        text.resize(text.size() * 2);  // the text may have been cut: read it again
    }
}

}  // namespace

std::string causeOf(int error)
{
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    if (english == locale_t{}) {
        return std::generic_category().message(error);
    }
    return ::strerror_l(error, english);
}

ReplacedFile replacedFile(const std::string& path)
{
    // The system gives up after as many links (MAXSYMLINKS); a loop ends there too.
    constexpr int mostLinks = 40;
    const auto refused = [](int cause) { return ReplacedFile{{}, WriteFailure{causeOf(cause)}}; };
    std::string spelt = path;  // then each link's text, joined to the link's real folder
    for (int links = 0; links <= mostLinks; ++links) {
        const auto slash = spelt.rfind('/');
        const std::string name = slash == std::string::npos ? spelt : spelt.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") {
            // A folder's path, no file's: the system alone can say what it names.
            return {spelt, refusedKind(spelt)};
        }
        const std::string folder = slash == std::string::npos ? std::string(".")
                                   : slash == 0               ? std::string("/")
                                                              : spelt.substr(0, slash);
        // A link's text counts from the folder the link really stands in, which the spelt path
        // may reach through links to folders and "..".
        const std::string real = realFolder(folder);
        if (real.empty()) {
            return refused(errno);
        }
        const std::string file = (real == "/" ? real : real + "/") + name;
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0) {
            // Nothing there yet: the write makes it, through any links that led here.
            return errno == ENOENT ? ReplacedFile{file, std::nullopt} : refused(errno);
        }
        if (!S_ISLNK(info.st_mode)) {
            if (!S_ISREG(info.st_mode)) {
                return {{}, WriteFailure{notAFileClause(info.st_mode), true}};
            }
            return {file, std::nullopt};
        }
        const auto text = linkText(file);
        if (!text) {
            return refused(errno);
        }
        spelt = text->starts_with('/') ? *text : real + "/" + *text;
    }
    return refused(ELOOP);
}

std::optional<std::string> fileALinkMakes(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return std::nullopt;
    }
    ReplacedFile replaced = replacedFile(path);
    if (replaced.refused || ::lstat(replaced.path.c_str(), &info) == 0 || errno != ENOENT) {
        return std::nullopt;
    }
    return std::move(replaced.path);
}

std::optional<WriteFailure> refusedTarget(const std::string& path)
{
    return replacedFile(path).refused;
}

std::optional<WriteFailure> writeWholeFile(const std::string& path, std::string_view bytes)
{
    // Checked first, so the temporary file is not even begun.
    const ReplacedFile target = replacedFile(path);
    if (target.refused) {
        return target.refused;
    }
    if (const auto limit = fileSizeLimit(); limit && bytes.size() > *limit) {
        return WriteFailure{beyondLimit(*limit)};
    }
    // QSaveFile writes beside the file it is given and renames over it. Given a link it would
    // read the link's text against the path as spelt, which misses where that path runs through
    // a link to a folder, so it gets the file the links reach.
    QSaveFile file(QString::fromStdString(target.path));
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
    if (auto refused = refusedKind(target.path)) {
        file.cancelWriting();
        return refused;
    }
    if (!file.commit()) {
        return WriteFailure{qtCause(file)};
    }
    return std::nullopt;
}

FileBeside::~FileBeside()
{
    discard();
}

void FileBeside::discard()
{
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
}

std::optional<WriteFailure> FileBeside::begin(const std::string& target)
{
    discard();
    // Checked first, so nothing is made for a target that cannot be replaced.
    ReplacedFile replaced = replacedFile(target);
    if (replaced.refused) {
        return replaced.refused;
    }
    final_ = std::move(replaced.path);
    std::string name = final_ + ".XXXXXX";
    const Descriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.get() < 0) {
        return WriteFailure{causeOf(errno)};
    }
    path_ = name;
    // mkostemp makes the file for its owner alone; in the target's place it is to have the
    // permissions the target has, or those of any new file.
    struct stat info {};
    const mode_t mode =
        ::stat(final_.c_str(), &info) == 0 ? (info.st_mode & 07777) : newFileMode();
    if (::fchmod(file.get(), mode) != 0) {
        const int cause = errno;
        discard();
        return WriteFailure{causeOf(cause)};
    }
    return std::nullopt;
}

WriteFailure FileBeside::shortfall() const
{
    struct stat info {};
    if (const auto limit = fileSizeLimit();
        limit && ::stat(path_.c_str(), &info) == 0 &&
        static_cast<std::uint64_t>(info.st_size) >= *limit) {
        return WriteFailure{beyondLimit(*limit)};
    }
    struct statvfs disk {};
    if (::statvfs(path_.c_str(), &disk) == 0 && disk.f_bavail == 0) {
        return WriteFailure{causeOf(ENOSPC)};
    }
    return WriteFailure{"not all of it reached the disk"};
}

std::optional<WriteFailure> FileBeside::replaceTarget()
{
    const auto failed = [this](int cause) {
        discard();
        return WriteFailure{causeOf(cause)};
    };
    // What was written is on the disk before the name changes, so that a crash leaves the old
    // file or the whole new one; a disk that fills only now says so here.
    {
        const Descriptor file(::open(path_.c_str(), O_WRONLY | O_CLOEXEC));
        if (file.get() < 0 || ::fsync(file.get()) != 0) {
            return failed(errno);
        }
    }
    // Something else may have taken the name while the file was written.
    if (auto refused = refusedKind(final_)) {
        discard();
        return refused;
    }
    if (::rename(path_.c_str(), final_.c_str()) != 0) {
        return failed(errno);
    }
    path_.clear();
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
