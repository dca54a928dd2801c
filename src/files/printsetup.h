#pragma once
// Page setup shared by the print commands: the settings text kept in Module1.PrinterSettings,
// and the page-setup and printer dialogs that start every print.
#include "core/model.h"

#include <string>
#include <string_view>

class QPrinter;

// Paper size, orientation, margins and their unit of the printer's page layout, as one line
// of "key=value" pairs; numbers in points, locale-free.
[[nodiscard]] std::string pageSetupText(const QPrinter& printer);

// Gives the printer the page layout of a text from pageSetupText. A part that does not read
// leaves the printer's own value.
void applyPageSetupText(QPrinter& printer, std::string_view text);

// The first steps of a print: the stored settings (when there are any) into the printer, the
// page-setup dialog, its settings stored back into m.PrinterSettings, then the printer dialog.
// False when either dialog was cancelled; a cancelled page setup changes nothing.
[[nodiscard]] bool setUpPrinter(Model& m, QPrinter& printer);
