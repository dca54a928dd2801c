#include "files/printsetup.h"

#include "core/dialogs.h"
#include "core/numtext.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace {

std::map<std::string, std::string, std::less<>> settingsFields(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> fields;
    while (!text.empty()) {
        const auto end = std::min(text.find(';'), text.size());
        const auto pair = text.substr(0, end);
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos) {
            fields[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return fields;
}

// A length in points; nothing, or a value that is not a finite length, reads as empty.
std::optional<double> points(const std::map<std::string, std::string, std::less<>>& fields,
                             std::string_view key)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !readsWhollyAsNumber(it->second)) {
        return std::nullopt;
    }
    const double value = readNumber(it->second);
    return std::isfinite(value) && value >= 0 ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

std::string pageSetupText(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    auto number = [](double v) { return generalForm(static_cast<float>(v)); };
    return "paper=" + std::to_string(static_cast<int>(layout.pageSize().id())) +
           ";width=" + number(paper.width()) + ";height=" + number(paper.height()) +
           ";orientation=" +
           (layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait") +
           ";left=" + number(margins.left()) + ";top=" + number(margins.top()) +
           ";right=" + number(margins.right()) + ";bottom=" + number(margins.bottom()) +
           ";units=" + std::to_string(static_cast<int>(layout.units()));
}

void applyPageSetupText(QPrinter& printer, std::string_view text)
{
    const auto fields = settingsFields(text);
    QPageLayout layout = printer.pageLayout();

    const auto paper = fields.find("paper");
    const auto width = points(fields, "width");
    const auto height = points(fields, "height");
    const int id = paper == fields.end() ? -1 : static_cast<int>(readNumber(paper->second));
    if (id >= 0 && id < static_cast<int>(QPageSize::LastPageSize) && id != QPageSize::Custom) {
        layout.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    } else if (width && height && *width > 0 && *height > 0) {
        layout.setPageSize(QPageSize(QSizeF(*width, *height), QPageSize::Point));
    }

    const auto orientation = fields.find("orientation");
    if (orientation != fields.end()) {
        layout.setOrientation(orientation->second == "landscape" ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    }

    const auto units = fields.find("units");
    if (units != fields.end()) {
        const int unit = static_cast<int>(readNumber(units->second));
        if (unit >= 0 && unit <= static_cast<int>(QPageLayout::Cicero)) {
            layout.setUnits(static_cast<QPageLayout::Unit>(unit));
        }
    }

    const auto left = points(fields, "left");
    const auto top = points(fields, "top");
    const auto right = points(fields, "right");
    const auto bottom = points(fields, "bottom");
    if (left && top && right && bottom) {
        // Margins are stored in points; the layout keeps them in its own unit.
        QPageLayout inPoints = layout;
        inPoints.setUnits(QPageLayout::Point);
        inPoints.setMargins(QMarginsF(*left, *top, *right, *bottom));
        inPoints.setUnits(layout.units());
        layout = inPoints;
    }
    printer.setPageLayout(layout);
}

bool setUpPrinter(Model& m, QPrinter& printer)
{
    if (!m.PrinterSettings.empty()) {
        applyPageSetupText(printer, m.PrinterSettings);
    }
    if (!dialogs().pageSetup(printer)) {
        return false;
    }
    m.PrinterSettings = pageSetupText(printer);
    return dialogs().printDialog(printer);
}
