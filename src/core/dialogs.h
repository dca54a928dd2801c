#pragma once
// The one seam every modal dialog goes through: the program installs Qt dialogs, tests a script.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;

// A file type offered by the open and save dialogs.
struct FileType {
    std::string name;                     // "text", "image"
    std::string mimeType;                 // "text/plain", "image/png"
    std::vector<std::string> extensions;  // without the dot: "dvk", "txt", "cif"
};

// What a routine that may run long tells the user as it goes, and whether the user cancelled.
class Progress {
public:
    virtual ~Progress() = default;

    // Reports how far the routine has come, from 0 to 1, and answers whether the user cancelled.
    // A routine reports often (every few milliseconds at most) and stops at a true answer; the
    // command it serves then leaves the model and the output as they were before it began.
    [[nodiscard]] virtual bool cancelled(double fraction) = 0;
};

// A progress that nobody can cancel, for routines that run where no dialog is shown.
class NoProgress final : public Progress {
public:
    bool cancelled(double) override { return false; }
};

// One NoProgress to share.
[[nodiscard]] Progress& noProgress();

class DialogSeam {
public:
    virtual ~DialogSeam() = default;

    // One-button message, waiting until it is dismissed.
    virtual void message(const std::string& text) = 0;

    // Question with an action button and optional alternate and cancel buttons (hidden when
    // their caption is empty). 1 action, 2 alternate, 3 cancel, 0 any other way of closing.
    virtual int choice(const std::string& message, const std::string& explanation,
                       const std::string& action, const std::string& alternate,
                       const std::string& cancel) = 0;

    // Open and save dialogs; empty when cancelled. The result is a path. A save dialog given a
    // suffix ("png") adds it to a name chosen without one before it asks whether to replace the
    // file there, so that the file it asks about is the file the path names; the caller writes
    // that path as it is.
    virtual std::optional<std::string> openFile(const std::vector<FileType>& types) = 0;
    virtual std::optional<std::string> saveFile(const std::string& defaultName,
                                                const std::vector<FileType>& types,
                                                const std::string& suffix) = 0;

    // Page-setup and printer dialogs on a printer the caller owns; false when cancelled.
    virtual bool pageSetup(QPrinter& printer) = 0;
    virtual bool printDialog(QPrinter& printer) = 0;

    // Hands a file to the system's default application for its type.
    virtual void openWithDefaultApplication(const std::string& path) = 0;

    // A modal progress dialog with Cancel for a routine that may run long, saying what it does.
    // It shows only once the routine has run about a second, and goes with the returned object.
    virtual std::unique_ptr<Progress> progress(const std::string& text) = 0;
};

// Answers every dialog as if it were cancelled, and gives progresses nobody can cancel: the
// seam in use before the program installs its own, so no code can block on a dialog.
class CancellingDialogs : public DialogSeam {
public:
    void message(const std::string&) override {}
    int choice(const std::string&, const std::string&, const std::string&, const std::string&,
               const std::string&) override
    {
        return 0;
    }
    std::optional<std::string> openFile(const std::vector<FileType>&) override { return {}; }
    std::optional<std::string> saveFile(const std::string&, const std::vector<FileType>&,
                                        const std::string&) override
    {
        return {};
    }
    bool pageSetup(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }
    void openWithDefaultApplication(const std::string&) override {}
    std::unique_ptr<Progress> progress(const std::string&) override
    {
        return std::make_unique<NoProgress>();
    }
};

// The installed seam. Without one installed, every dialog is answered as cancelled, and a
// progress is never cancelled: nobody could have pressed its Cancel.
[[nodiscard]] DialogSeam& dialogs();

// Installs a seam (the caller keeps ownership) and returns the previous one; nullptr
// restores the cancelling default.
DialogSeam* installDialogs(DialogSeam* seam);
