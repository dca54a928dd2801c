#include "standinwindows.h"

#include <QCloseEvent>
#include <gtest/gtest.h>

#include <algorithm>

class StandInWindows::StandIn final : public QWidget {
public:
    StandIn(StandInWindows& owner, std::string window)
        : owner_(owner), window_(std::move(window))
    {
        // Deleted on close, so the owner's QPointer goes null and isOpen then reports the window
        // closed.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QString::fromStdString(window_));
    }
protected:
    void closeEvent(QCloseEvent* event) override
    {
        owner_.closing(window_);
        event->accept();
    }

private:
    StandInWindows& owner_;
    std::string window_;
};

namespace {

// Looks up a window's Model flag by name among the turns; nullptr for a name that no turn has.
bool Model::*flagOf(const std::string& window)
{
    for (const auto& turn : toolWindowTurns()) {
        if (turn.window == window) {
            return turn.flag;
        }
    }
    return nullptr;
}

}  // namespace

StandInWindows::StandInWindows()
    : saved_(toolWindowTurns())
{
    for (auto& turn : toolWindowTurns()) {
        const std::string window(turn.window);
        // Always reports success; closing a window that was never opened does nothing.
        turn.close = [this, window] {
            if (auto* w = windows_[window].data()) {
                w->close();
            }
            return true;
        };
        // Only turns that already have a ready check get a replacement; the others stay without
        // one.
        if (!turn.ready) {
            continue;
        }
        turn.ready = [this, window] {
            if (std::find(keptOpen.begin(), keptOpen.end(), window) == keptOpen.end()) {
                return true;
            }
            log.push_back("keep " + window);
            return false;
        };
    }
}

StandInWindows::~StandInWindows()
{
    // Set before deleting, so any closing reported meanwhile neither logs nor changes flags.
    quiet_ = true;
    for (auto& [window, widget] : windows_) {
        delete widget.data();
    }
    for (const auto& turn : toolWindowTurns()) {
        Module1.*turn.flag = false;
    }
    toolWindowTurns() = saved_;
}

void StandInWindows::open(const std::string& window)
{
    bool Model::*flag = flagOf(window);
    // An unknown name fails the test and returns before anything is created.
    ASSERT_NE(flag, nullptr) << window;
    if (!windows_[window]) {
        auto* w = new StandIn(*this, window);
        w->resize(120, 40);
        w->show();
        windows_[window] = w;
    }
    Module1.*flag = true;
}

void StandInWindows::openAll()
{
    for (const auto& turn : toolWindowTurns()) {
        open(std::string(turn.window));
    }
}

bool StandInWindows::isOpen(const std::string& window) const
{
    const auto it = windows_.find(window);
    return it != windows_.end() && it->second;
}

void StandInWindows::closeIfOpen(const std::string& window)
{
    // Goes by the flag rather than the pointer, so a window whose flag is already cleared is not
    // closed a second time.
    if (Module1.*flagOf(window)) {
        if (auto* w = windows_[window].data()) {
            w->close();
        }
    }
}

void StandInWindows::closing(const std::string& window)
{
    if (quiet_) {
        return;
    }
    bool Model::*flag = flagOf(window);
    // The parameter and thermal windows log commit instead of close; the parameter one also sets
    // translate to 0 and calls onParamCommit last.
    if (window == "WindowParam") {
        Module1.translate = 0;
        log.push_back("commit " + window);
        Module1.*flag = false;
        if (onParamCommit) {
            onParamCommit();
        }
        return;
    }
    if (window == "WindowThermal") {
        Module1.*flag = false;
        log.push_back("commit " + window);
        return;
    }
    log.push_back("close " + window);
    if (window == "WindowOrient") {
        closeIfOpen("WindowVector");  // before its own flag is cleared
        Module1.*flag = false;
        return;
    }
    Module1.*flag = false;
    // Owned windows close through their own closeEvent, so their closings are logged after this
    // one.
    if (window == "WindowChoose") {
        for (const char* owned : {"WindowORG", "WindowORGTAR", "WindowCell", "WindowHelpADC"}) {
            closeIfOpen(owned);
        }
    } else if (window == "WindowBond") {
        closeIfOpen("WindowBondEdit");
    }
}
