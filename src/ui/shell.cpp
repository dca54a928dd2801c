#include "ui/shell.h"

#include "core/outputlist.h"

namespace {

// Answers for a shell that is not there, so a window run without it neither crashes nor opens
// anything.
class NoShell final : public Shell {
public:
    OutputList& outputList() override { return rows_; }
    QRect mainWindowGeometry() override { return QRect(0, 0, 800, 600); }
    void showbuttons(const Model&) override {}
    void pressInventory() override {}
    void showMainWindow() override {}
    bool closeallwindows() override { return true; }
    void closeToolWindow(bool Model::*) override {}
    void showAdjustWindow() override {}

private:
    RowList rows_;
};

NoShell noShell;
Shell* installed = nullptr;

}  // namespace

Shell& shell()
{
    return installed ? *installed : noShell;
}

Shell* installShell(Shell* shell)
{
    auto* previous = installed;
    installed = shell;
    return previous;
}
