#pragma once
// Printing whole or not at all: a print to a file is written beside the chosen file and takes
// its place only once whole, and a file that is no regular one is refused before it is opened.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QPrinter;

enum class PrintStatus {
    printed,
    cancelled,   // at the user's Cancel
    notStarted,  // the printer could not be started; nothing was printed
    // The memory the print needs could not be had; it stopped there as at a Cancel.
    outOfMemory,
};

// The message for a print to the file at path when it may not be printed to, closed by then:
// "'pipe.pdf' could not be printed: it is a named pipe, not a file. Nothing was printed." A
// named pipe would hold whoever opens it until a reader comes, and a device would take the
// print without a word, so only a regular file, a new one or a link to either is printed to
// (see refusedTarget). Empty when the file may be printed to.
[[nodiscard]] std::optional<std::string> refusedPrintFile(const std::string& path,
                                                          std::string_view then);

// What the printer dialog makes of the file at path that the user chose to print to, found
// before anything opens it.
struct PrintFileCheck {
    // The message where the file may not be printed to (see refusedPrintFile), then: the dialog
    // stays open for another choice.
    std::optional<std::string> refusal;
    // The file is a link to no file yet whose file can be made where it leads: the dialog is to
    // accept it as it is. Qt's own check opens the file for appending to see that it can be
    // written, and then removes the name where nothing was there: through such a link that
    // makes the file the link leads to and removes the link.
    bool linkToNothing = false;
};
[[nodiscard]] PrintFileCheck checkPrintFile(const std::string& path, std::string_view then);

// Runs print on the printer and returns what the user is to be told, if anything. Where the
// printer prints to a file, that file is refused, as refusedPrintFile says, before anything
// opens it; else print writes a file beside it (see FileBeside), which takes its place only
// when print returns printed and the whole PDF file is on the disk. At a Cancel or a failure
// that file is removed, and a file that was there stays as it was. A print to a printer is
// print's alone. A print that runs out of memory, returning outOfMemory or throwing
// std::bad_alloc, is reported as such. The printer keeps the file name it was given.
[[nodiscard]] std::optional<std::string> printWhole(
    QPrinter& printer, const std::function<PrintStatus(QPrinter&)>& print);
