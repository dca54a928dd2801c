#pragma once
// The program's dialogs: Qt's message, file, page-setup, printer and progress dialogs behind the
// seam.
#include "core/dialogs.h"

class QtDialogs final : public DialogSeam {
public:
    void message(const std::string& text) override;
    int choice(const std::string& message, const std::string& explanation,
               const std::string& action, const std::string& alternate,
               const std::string& cancel) override;
    std::optional<std::string> openFile(const std::vector<FileType>& types) override;
    std::optional<std::string> saveFile(const std::string& defaultName,
                                        const std::vector<FileType>& types,
                                        const std::string& suffix) override;
    bool pageSetup(QPrinter& printer) override;
    bool printDialog(QPrinter& printer) override;
    void openWithDefaultApplication(const std::string& path) override;
    std::unique_ptr<Progress> progress(const std::string& text) override;
};

// The Qt file-dialog filter for the given types: "text (*.dvk *.txt *.cif)".
[[nodiscard]] std::string fileDialogFilter(const std::vector<FileType>& types);
