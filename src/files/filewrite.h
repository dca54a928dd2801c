#pragma once
// Whole files read and written safely, and files named in messages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The whole content of a file, or why it was not read.
struct WholeFile {
    std::string bytes;
    // Why the file was not read, as a clause for a message after the file's name: "could not
    // be opened: it is a named pipe, not a file". Empty when it was read.
    std::optional<std::string> failure;
};

// Reads the whole content of the regular file at path. A named pipe would wait for a writer
// forever and a device such as /dev/zero never ends, so only a regular file is read: its type
// is checked before it is opened, and again on what was opened (something else may have taken
// the name in between), which is opened without waiting for a writer. A file of more than
// largest bytes, also one that grows beyond them as it is read, is not read, and tooLarge is
// the clause then.
[[nodiscard]] WholeFile readRegularFile(const std::string& path, std::uint64_t largest,
                                        std::string_view tooLarge);

// The system's text for the error number, in the C locale: the messages are English sentences
// whatever language the environment asks for, as Qt's own texts for the commonest errors are.
[[nodiscard]] std::string causeOf(int error);

// Why a write failed, as a clause for a message after "could not be saved: ": "the file would
// exceed ...".
struct WriteFailure {
    std::string cause;
    // The path names something that exists and is not a regular file (a named pipe, a device,
    // a folder, or a link to one); it was refused before anything was written.
    bool notAFile = false;
};

// The file that a write to path replaces, as the system reaches it: each link is read from the
// real folder it stands in, so that a relative link behind a link to a folder, or a path through
// "..", leads where the system leads, and a link to nothing leads to the file a write through it
// makes. Refused, with path empty, where that file exists and is no regular file, or where it
// cannot be known: links that loop or run more than 40 deep, a folder on the way that cannot be
// read or does not exist.
struct ReplacedFile {
    // The file's name in the real path of its folder, no link; a path that ends in a folder
    // ("out/", "out/..") as given, for the system to say what it names.
    std::string path;
    std::optional<WriteFailure> refused;
};
[[nodiscard]] ReplacedFile replacedFile(const std::string& path);

// Where path is a link that leads to no file yet: the file a write through it makes (see
// replacedFile). Empty for anything else, a link that cannot be followed among them.
[[nodiscard]] std::optional<std::string> fileALinkMakes(const std::string& path);

// Why the file at path may not be replaced, found before anything opens it, as replacedFile
// says. Empty for a regular file or a new one.
[[nodiscard]] std::optional<WriteFailure> refusedTarget(const std::string& path);

// Writes bytes as the whole content of the file at path, through a temporary file renamed into
// place, so a failed write leaves the file on disk as it was. A symbolic link is written
// through: the file it leads to (see replacedFile) gets the bytes and the link stays. Only a
// regular file is replaced: a named pipe or device renamed over would be gone, and as root a
// link into /dev would take a system device with it, so a path that leads to anything else is
// refused before the temporary file is begun, and that file is checked again before the
// temporary one is renamed over it. Empty on success.
[[nodiscard]] std::optional<WriteFailure> writeWholeFile(const std::string& path,
                                                         std::string_view bytes);

// A file that a writer of its own fills by its name, a printer writing a PDF file, say, made
// beside the target and put in its place only when whole, as writeWholeFile puts its bytes: a
// link is written through, and only a regular file or a new one is replaced. Until then the
// target stays as it was; unless the file takes the target's place, it is removed when this
// goes.
class FileBeside {
public:
    FileBeside() = default;
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Refuses the target as writeWholeFile does, before anything is made; else makes an empty
    // file in the folder of the file the target leads to, with that file's permissions, or
    // those of a new file. Empty on success.
    [[nodiscard]] std::optional<WriteFailure> begin(const std::string& target);
    // The file to write; empty before begin succeeds and once the file took the target's place.
    [[nodiscard]] const std::string& path() const { return path_; }
    // Why the file holds less than was written to it, for a writer that cannot tell: the size
    // limit set for the program where the file reached it, a full disk, else that not all of
    // it reached the disk.
    [[nodiscard]] WriteFailure shortfall() const;
    // Puts the file in the place of the file the target leads to once what was written to it is
    // on the disk, checking that file again first. Empty on success; on failure the file is
    // removed and the target stays as it was.
    [[nodiscard]] std::optional<WriteFailure> replaceTarget();

private:
    void discard();

    std::string final_;  // the file the target leads to (see replacedFile)
    std::string path_;
};

// The file as a message names it: its name without the folder, or the whole path where that
// names no file (it ends in a folder separator).
[[nodiscard]] std::string shownFileName(const std::string& path);
