/*
 * Stands in for the program's dialog seam during a test and replays answers queued by the builder
 * methods. Each dialog call goes through next(), which records it in shown_ and takes the front
 * queued step only if that step is of the same kind. Otherwise the test fails and the caller gets
 * its cancelled answer. Progress dialogs draw on a separate queue of stops, one per progress
 * opened and in opening order. The destructor restores the previous seam and fails the test for
 * any answer or stop left unused.
 */
#include "scripteddialogs.h"

#include <QPrinter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <new>

// installDialogs returns the seam it replaces; the destructor puts that one back.
ScriptedDialogs::ScriptedDialogs()
    : previous_(installDialogs(this))
{
}

namespace {

class ScriptedProgress final : public Progress {
public:
    ScriptedProgress(std::optional<ScriptedDialogs::ProgressStop> stop,
                     std::shared_ptr<long> reports)
        : stop_(stop), reports_(std::move(reports))
    {
    }

    // Every report counts, even one outside 0..1 that has just failed the test. With
    // cancelProgressAt(3), reports 1 and 2 answer false, and report 3 and every later one answer
    // true.
    bool cancelled(double fraction) override
    {
        if (fraction < 0 || fraction > 1) {
            ADD_FAILURE() << "progress reported at " << fraction;
        }
        // The shared total lets a test read the count after this progress is gone.
        ++*reports_;
        ++count_;
        if (!stop_ || count_ < stop_->report) {
            return false;
        }
        if (stop_->outOfMemory) {
            throw std::bad_alloc();
        }
        return true;
    }

private:
    std::optional<ScriptedDialogs::ProgressStop> stop_;
    std::shared_ptr<long> reports_;
    int count_ = 0;
};

}  // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    // The seam goes back before the checks, so a failing check leaves no dangling seam installed.
    installDialogs(previous_);
    EXPECT_TRUE(script_.empty()) << script_.size() << " scripted dialog answer(s) never used";
    // Unused stops are split by kind so that the message names which sort was never reached.
    const auto failures = std::count_if(stops_.begin(), stops_.end(),
                                        [](const ProgressStop& stop) { return stop.outOfMemory; });
    const auto cancels = static_cast<std::ptrdiff_t>(stops_.size()) - failures;
    EXPECT_EQ(cancels, 0) << cancels << " scripted progress cancel(s) never used";
    EXPECT_EQ(failures, 0) << failures << " scripted progress failure(s) never used";
}

ScriptedDialogs& ScriptedDialogs::expectMessage(std::optional<std::string> text)
{
    script_.push_back({Kind::message, std::move(text)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectMessageContaining(std::string part)
{
    Step step{Kind::message, std::move(part)};
    step.containing = true;
    script_.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerChoice(int button)
{
    Step step{Kind::choice};
    step.button = button;
    script_.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerOpen(std::optional<std::string> path)
{
    script_.push_back({Kind::open, std::move(path)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerSave(std::optional<std::string> path)
{
    script_.push_back({Kind::save, std::move(path)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPageSetup(bool confirmed)
{
    Step step{Kind::pageSetup};
    step.confirmed = confirmed;
    script_.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrint(std::function<bool(QPrinter&)> answer)
{
    Step step{Kind::print};
    step.print = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrintToPdf(std::string path)
{
    // The path is captured by copy, so the callback does not depend on the caller's string.
    return answerPrint([path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        return true;
    });
}

ScriptedDialogs& ScriptedDialogs::cancelProgressAt(int report)
{
    stops_.push_back({report, false});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::failProgressAt(int report)
{
    stops_.push_back({report, true});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenWithDefaultApplication()
{
    script_.push_back({Kind::defaultApplication});
    return *this;
}

std::vector<std::string> ScriptedDialogs::messages() const
{
    std::vector<std::string> texts;
    for (const auto& entry : shown_) {
        // Only entries that begin with the prefix count, and 9 is the length of "message: ".
        if (entry.rfind("message: ", 0) == 0) {
            texts.push_back(entry.substr(9));
        }
    }
    return texts;
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::next(Kind kind, const std::string& what)
{
    // Recorded before the check, so shown() also lists dialogs that were not scripted.
    shown_.push_back(what);
    // On a mismatch the queued step stays where it was, so the destructor reports it as unused as
    // well.
    if (script_.empty() || script_.front().kind != kind) {
        ADD_FAILURE() << "unscripted dialog: " << what;
        return std::nullopt;
    }
    Step step = std::move(script_.front());
    script_.pop_front();
    return step;
}

void ScriptedDialogs::message(const std::string& text)
{
    auto step = next(Kind::message, "message: " + text);
    // A step with no text accepts any message. After an unscripted message there is nothing to
    // compare.
    if (!step || !step->text) {
        return;
    }
    if (step->containing) {
        EXPECT_NE(text.find(*step->text), std::string::npos)
            << "message '" << text << "' lacks '" << *step->text << "'";
    } else {
        EXPECT_EQ(text, *step->text);
    }
}

int ScriptedDialogs::choice(const std::string& message, const std::string& explanation,
                            const std::string& action, const std::string& alternate,
                            const std::string& cancel)
{
    // Stored before next(), so even an unscripted choice leaves its texts readable.
    lastChoice = {message, explanation, action, alternate, cancel};
    auto step = next(Kind::choice, "choice: " + message);
    // Button 0 is the answer for an unscripted choice.
    return step ? step->button : 0;
}

std::optional<std::string> ScriptedDialogs::openFile(const std::vector<FileType>& types)
{
    lastTypes = types;
    auto step = next(Kind::open, "open");
    return step ? step->text : std::nullopt;
}

std::optional<std::string> ScriptedDialogs::saveFile(const std::string& defaultName,
                                                     const std::vector<FileType>& types,
                                                     const std::string&)
{
    lastSaveName = defaultName;
    lastTypes = types;
    // The suffix argument plays no part: the scripted path is returned as it was queued.
    auto step = next(Kind::save, "save: " + defaultName);
    return step ? step->text : std::nullopt;
}

bool ScriptedDialogs::pageSetup(QPrinter&)
{
    auto step = next(Kind::pageSetup, "page setup");
    return step && step->confirmed;
}

bool ScriptedDialogs::printDialog(QPrinter& printer)
{
    auto step = next(Kind::print, "print");
    // A print step with an empty callback counts as cancelled.
    return step && step->print && step->print(printer);
}

void ScriptedDialogs::openWithDefaultApplication(const std::string& path)
{
    next(Kind::defaultApplication, "default application: " + path);
}

std::unique_ptr<Progress> ScriptedDialogs::progress(const std::string& text)
{
    progressTexts_.push_back(text);
    std::optional<ProgressStop> stop;
    // With no stop queued, the progress never cancels.
    if (!stops_.empty()) {
        stop = stops_.front();
        stops_.pop_front();
    }
    return std::make_unique<ScriptedProgress>(stop, progressReports_);
}
