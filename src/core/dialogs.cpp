#include "core/dialogs.h"

namespace {

// Answers every dialog as if it were cancelled, so code run before the program installs its
// dialogs can never block.
class CancellingDialogs final : public DialogSeam {
public:
    void message(const std::string&) override {}
    int choice(const std::string&, const std::string&, const std::string&, const std::string&,
               const std::string&) override
    {
        return 0;
    }
    std::optional<std::string> openFile(const std::vector<FileType>&) override { return {}; }
    std::optional<std::string> saveFile(const std::string&, const std::vector<FileType>&) override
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

CancellingDialogs cancelling;
DialogSeam* installed = nullptr;

}  // namespace

Progress& noProgress()
{
    static NoProgress progress;
    return progress;
}

DialogSeam& dialogs()
{
    return installed ? *installed : cancelling;
}

DialogSeam* installDialogs(DialogSeam* seam)
{
    auto* previous = installed;
    installed = seam;
    return previous;
}
