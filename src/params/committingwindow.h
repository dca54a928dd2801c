#pragma once
// What the parameter and thermal windows share: a tool window whose closing commits what was
// typed into it and which stays open while that cannot be committed, and their fixed-pitch
// lists.
#include "plot/canvaswindow.h"

#include <string>
#include <vector>

class OutputListBox;
class QFont;

class CommittingWindow : public CanvasWindow {
public:
    // Closes the window without the commit.
    void discard();

protected:
    CommittingWindow(const char* title, QSize design);

    // Commits the fields into the model; false, after saying why, keeps the window open.
    [[nodiscard]] virtual bool commit() = 0;
    // Runs after a committing close, once the window has left the registry.
    virtual void afterCommit() = 0;

    // The layout's sizes hold until the first change of size; then Event_Resized runs.
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QSize design_;
    bool discarding_ = false;
    bool closed_ = false;
};

// Courier, or the system's fixed-pitch family where it is missing, so that listed columns line
// up.
[[nodiscard]] QFont fixedPitchFont(int pointSize);

// The rows of a list, and setting them; a list whose rows are already those stays as it is.
[[nodiscard]] std::vector<std::string> listRows(const OutputListBox& list);
void setListRows(OutputListBox& list, const std::vector<std::string>& rows);
