#pragma once
// Stand-ins for the tool windows that close-all visits: plain windows whose closings set and
// clear their flags and take other windows with them as the real windows do, logging each step.
// The parameter and thermal stand-ins can be told to stay open, as a window does whose entries
// cannot be committed when the user keeps them.
#include "app/closeall.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class StandInWindows {
public:
    StandInWindows();   // puts the stand-ins into close-all's turns
    ~StandInWindows();  // closes what is left without logging and restores the turns

    StandInWindows(const StandInWindows&) = delete;
    StandInWindows& operator=(const StandInWindows&) = delete;

    // Opens the stand-in of that window ("WindowGraph") and sets its flag.
    void open(const std::string& window);
    void openAll();
    [[nodiscard]] bool isOpen(const std::string& window) const;

    // "close WindowKind", "commit WindowParam", "keep WindowThermal", in the order they ran.
    std::vector<std::string> log;
    // The committing windows that answer close-all's question by staying open.
    std::vector<std::string> keptOpen;
    // Runs inside the parameter window's committing closing, after its flag is cleared (where
    // the real window shows the working buttons and presses Inventory).
    std::function<void()> onParamCommit;

private:
    class StandIn;
    void closing(const std::string& window);
    void closeIfOpen(const std::string& window);

    std::array<ToolWindowTurn, 16> saved_;
    std::map<std::string, QPointer<QWidget>> windows_;
    bool quiet_ = false;
};
