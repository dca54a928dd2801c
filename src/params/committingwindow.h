#pragma once
// What the parameter and thermal windows share: a tool window whose closing commits what was
// typed into it; when that cannot be committed, the user keeps the window open to correct it or
// discards it. And their fixed-pitch text areas and lists.
#include "ui/toolwindow.h"

#include <string>
#include <vector>

class OutputListBox;
class QPlainTextEdit;

class CommittingWindow : public ToolWindow {
public:
    // Whether the window will close: true when its entries commit, or when they cannot and the
    // user chose to discard them (the window is then closed without them); false when the user
    // keeps it open to correct them. Commits nothing itself: close-all asks every committing
    // window first, so that a refusal stops it before anything has closed.
    [[nodiscard]] bool readyToClose();

protected:
    CommittingWindow(const char* title, QSize design, Look look);

    // Why the entries cannot be committed onto the model as it is now; empty when they can.
    // Changes nothing.
    [[nodiscard]] virtual std::string refusal() = 0;
    // Commits the entries into the model; when they cannot be, the model stays as it was and
    // the answer says why.
    [[nodiscard]] virtual std::string commit() = 0;
    // Runs after a committing close, once the window has left the registry.
    virtual void afterCommit() = 0;
    // Runs as the window closes without its commit.
    virtual void Event_Discarded() {}

    // A text area without line wrapping and a list, both in the fixed-pitch font with their
    // vertical scroll bars always shown.
    QPlainTextEdit* addTextArea(QRect at);
    OutputListBox* addList(QRect at);

    // The layout's sizes hold until the first change of size; then Event_Resized runs.
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Closes the window without the commit.
    void discard();
    // After a refusal: true when the user chose to discard the entries.
    [[nodiscard]] bool discardAfter(const std::string& refusal);

    bool discarding_ = false;
    bool closed_ = false;
};

// The text of a text area, every character as it was set or typed, lines ending in line feeds.
// The area's plain text would turn a no-break space into a blank and a line separator into a
// line end, so that a name holding one would change when an untouched window commits.
[[nodiscard]] std::string areaText(const QPlainTextEdit& area);

// The rows of a list, and setting them; a list whose rows are already those stays as it is.
[[nodiscard]] std::vector<std::string> listRows(const OutputListBox& list);
void setListRows(OutputListBox& list, const std::vector<std::string>& rows);
