#pragma once
// What the parameter and thermal windows share: a tool window whose closing commits what was
// typed into it and which stays open while that cannot be committed, and their fixed-pitch
// text areas and lists.
#include "ui/toolwindow.h"

#include <string>
#include <vector>

class OutputListBox;
class QPlainTextEdit;

class CommittingWindow : public ToolWindow {
public:
    // Closes the window without the commit.
    void discard();

protected:
    CommittingWindow(const char* title, QSize design, Look look);

    // Commits the fields into the model; false, after saying why, keeps the window open.
    [[nodiscard]] virtual bool commit() = 0;
    // Runs after a committing close, once the window has left the registry.
    virtual void afterCommit() = 0;

    // A text area without line wrapping and a list, both in the fixed-pitch font with their
    // vertical scroll bars always shown.
    QPlainTextEdit* addTextArea(QRect at);
    OutputListBox* addList(QRect at);

    // The layout's sizes hold until the first change of size; then Event_Resized runs.
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool discarding_ = false;
    bool closed_ = false;
};

// The rows of a list, and setting them; a list whose rows are already those stays as it is.
[[nodiscard]] std::vector<std::string> listRows(const OutputListBox& list);
void setListRows(OutputListBox& list, const std::vector<std::string>& rows);
