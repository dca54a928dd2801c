#pragma once
// Scripted answers for the dialog seam: each dialog a test expects is queued in order; an
// unexpected dialog fails the test at once and is answered as cancelled, so nothing hangs.
// Progress dialogs stand apart: every routine that may run long opens one, and whether it would
// show depends on the machine's speed, so a progress is never cancelled and fails no test
// unless a test scripts its Cancel.
#include "core/dialogs.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ScriptedDialogs final : public DialogSeam {
public:
    ScriptedDialogs();   // installs itself
    ~ScriptedDialogs();  // restores the previous seam; fails the test if answers are left over

    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // A message whose text equals text exactly; with no text, any message.
    ScriptedDialogs& expectMessage(std::optional<std::string> text = std::nullopt);
    // A message whose text contains part.
    ScriptedDialogs& expectMessageContaining(std::string part);
    ScriptedDialogs& answerChoice(int button);
    ScriptedDialogs& answerOpen(std::optional<std::string> path);
    // The path the save dialog returns, any suffix it adds included.
    ScriptedDialogs& answerSave(std::optional<std::string> path);
    ScriptedDialogs& answerPageSetup(bool confirmed);
    // The printer dialog: the callback may set the printer up (a PDF file, say) and returns
    // whether the dialog was confirmed.
    ScriptedDialogs& answerPrint(std::function<bool(QPrinter&)> answer);
    // Confirms the printer dialog, printing to the given PDF file.
    ScriptedDialogs& answerPrintToPdf(std::string path);
    ScriptedDialogs& expectOpenWithDefaultApplication();
    // The next progress opened answers that it was cancelled from its report-th report on (1 for
    // the first); the routine is meant to stop there.
    ScriptedDialogs& cancelProgressAt(int report);
    // The next progress opened throws std::bad_alloc from its report-th report on, as a
    // progress dialog would that cannot get the memory to show itself: an allocation that
    // fails in the midst of the routine.
    ScriptedDialogs& failProgressAt(int report);

    // Every dialog shown so far, as "message: text", "choice: message", "open", "save: name",
    // "page setup", "print", "default application: path".
    const std::vector<std::string>& shown() const { return shown_; }
    // The texts of the messages shown so far.
    std::vector<std::string> messages() const;
    // Answers not yet used.
    std::size_t pending() const { return script_.size(); }
    // The texts of the progresses opened so far; the number of reports made to all of them.
    const std::vector<std::string>& progressTexts() const { return progressTexts_; }
    long progressReports() const { return *progressReports_; }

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

    // How the next progress opened stops: from its report-th report on it answers Cancel, or
    // throws std::bad_alloc.
    struct ProgressStop {
        int report = 0;
        bool outOfMemory = false;
    };

    // The last choice() call's texts and the last save dialog's offered name and types.
    struct ChoiceTexts {
        std::string message, explanation, action, alternate, cancel;
    };
    ChoiceTexts lastChoice;
    std::string lastSaveName;
    std::vector<FileType> lastTypes;

private:
    enum class Kind { message, choice, open, save, pageSetup, print, defaultApplication };
    struct Step {
        Kind kind;
        std::optional<std::string> text{};
        bool containing = false;
        int button = 0;
        bool confirmed = false;
        std::function<bool(QPrinter&)> print{};
    };
    std::optional<Step> next(Kind kind, const std::string& what);

    std::deque<Step> script_;
    std::vector<std::string> shown_;
    std::deque<ProgressStop> stops_;
    std::vector<std::string> progressTexts_;
    // Shared with the progresses, which may outlive the script.
    std::shared_ptr<long> progressReports_ = std::make_shared<long>(0);
    DialogSeam* previous_ = nullptr;
};

