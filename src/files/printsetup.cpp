/*
 * Turns the printer's page layout into one line of "key=value" pairs separated by semicolons, and
 * applies such a line back to a printer. setUpPrinter sets the order of a print. It applies the
 * stored text so that the page-setup dialog opens with the last settings. It then stores what that
 * dialog left, before the printer dialog runs. A cancelled printer dialog therefore still keeps
 * the new page setup, while a cancelled page setup stores nothing.
 */
#include "files/printsetup.h"

#include "core/dialogs.h"
#include "core/numtext.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// Splits the text at each ';' and each piece at its first '='. A piece without '=' is skipped, a
// repeated key keeps its last value, and a value may itself hold '='. So "a=1;b;c=x=y" gives a as
// "1" and c as "x=y".
Fields settingsFields(std::string_view text)
{
    Fields fields;
    while (!text.empty()) {
        const auto end = std::min(text.find(';'), text.size());
        const auto pair = text.substr(0, end);
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos) {
            fields[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
        }
        // When the last piece has no ';', end is the text's size, and the min stops end + 1 from
        // running past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return fields;
}

// A value that is a number and nothing else, not negative; empty otherwise.
std::optional<double> number(const Fields& fields, std::string_view key)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !readsWhollyAsNumber(it->second)) {
        return std::nullopt;
    }
    const double value = readNumber(it->second);
    // Rejects infinities, NaN and negative values, so callers only see sizes and enum numbers that
    // can be used as they are.
    return std::isfinite(value) && value >= 0 ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

std::string pageSetupText(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    // Sizes and margins are written in points whatever unit the layout uses, so reading them back
    // does not depend on that unit.
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    auto form = [](double v) { return generalForm(static_cast<float>(v)); };
    return "paper=" + std::to_string(static_cast<int>(layout.pageSize().id())) +
           ";width=" + form(paper.width()) + ";height=" + form(paper.height()) +
           ";orientation=" +
           (layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait") +
           ";left=" + form(margins.left()) + ";top=" + form(margins.top()) +
           ";right=" + form(margins.right()) + ";bottom=" + form(margins.bottom()) +
           ";units=" + std::to_string(static_cast<int>(layout.units()));
}

void applyPageSetupText(QPrinter& printer, std::string_view text)
{
    const auto fields = settingsFields(text);
    QPageLayout layout = printer.pageLayout();

    const auto paper = number(fields, "paper");
    const auto width = number(fields, "width");
    const auto height = number(fields, "height");
    // The bound keeps the cast within int, and a fractional number is truncated. An unknown number
    // or Custom falls through to the width and height, which are used only when both are above 0.
    const int id = paper && *paper < 1000 ? static_cast<int>(*paper) : -1;
    if (id >= 0 && id <= static_cast<int>(QPageSize::LastPageSize) && id != QPageSize::Custom) {
        layout.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    } else if (width && height && *width > 0 && *height > 0) {
        layout.setPageSize(QPageSize(QSizeF(*width, *height), QPageSize::Point));
    }

    const auto orientation = fields.find("orientation");
    if (orientation != fields.end()) {
        // Any value other than "landscape" gives portrait.
        layout.setOrientation(orientation->second == "landscape" ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    }

    const auto units = number(fields, "units");
    // Accepts only unit numbers up to Cicero, the last QPageLayout unit; number() has already
    // ruled out negative values.
    if (units && *units <= static_cast<double>(QPageLayout::Cicero)) {
        layout.setUnits(static_cast<QPageLayout::Unit>(static_cast<int>(*units)));
    }

    const auto left = number(fields, "left");
    const auto top = number(fields, "top");
    const auto right = number(fields, "right");
    const auto bottom = number(fields, "bottom");
    // Only all four margins together replace the printer's margins; a partial set leaves them as
    // they were.
    if (left && top && right && bottom) {
        // Margins are stored in points; the layout keeps them in its own unit.
        QPageLayout inPoints = layout;
        // Switching to points first makes setMargins read the stored values as points. Setting the
        // layout's own unit back then converts them into that unit.
        inPoints.setUnits(QPageLayout::Point);
        inPoints.setMargins(QMarginsF(*left, *top, *right, *bottom));
        inPoints.setUnits(layout.units());
        layout = inPoints;
    }
    printer.setPageLayout(layout);
}

bool setUpPrinter(Model& m, QPrinter& printer)
{
    // With no stored text the printer keeps its own layout.
    if (!m.PrinterSettings.empty()) {
        applyPageSetupText(printer, m.PrinterSettings);
    }
    // Returns before storing, so a cancelled page setup leaves m.PrinterSettings unchanged.
    if (!dialogs().pageSetup(printer)) {
        return false;
    }
    m.PrinterSettings = pageSetupText(printer);
    return dialogs().printDialog(printer);
}
