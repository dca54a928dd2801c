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

// Why a write failed, as a clause for a message after "could not be saved: ": "the file would
// exceed ...".
struct WriteFailure {
    std::string cause;
    // The path names something that exists and is not a regular file (a named pipe, a device,
    // a folder, or a link to one); it was refused before anything was written.
    bool notAFile = false;
};

// Writes bytes as the whole content of the file at path, through a temporary file renamed into
// place, so a failed write leaves the file on disk as it was. A symbolic link is written
// through: its target gets the bytes and the link stays. Only a regular file is replaced: a
// named pipe or device renamed over would be gone, and as root a link into /dev would take a
// system device with it, so a path that names anything else is refused before the temporary
// file is begun, and again before it is renamed into place. Empty on success.
[[nodiscard]] std::optional<WriteFailure> writeWholeFile(const std::string& path,
                                                         std::string_view bytes);

// The file as a message names it: its name without the folder, or the whole path where that
// names no file (it ends in a folder separator).
[[nodiscard]] std::string shownFileName(const std::string& path);
