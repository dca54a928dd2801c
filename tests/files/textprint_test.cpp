#include "files/textprint.h"

#include "files/printsetup.h"
#include "fixture.h"
#include "pdfpages.h"
#include "scripteddialogs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <optional>

namespace {

QFont courier()
{
    QFont font("Courier", 12);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Prints rows through the dialog seam into a PDF and returns its page count; the printer has
// the given page layout, or its own when there is none.
int printRows(Model& m, const std::vector<std::string>& rows, const QString& pdf,
              const std::optional<QPageLayout>& layout = std::nullopt)
{
    RowList box;
    for (const auto& row : rows) {
        box.addRow(row);
    }
    ScriptedDialogs script;
    script.answerPageSetup(true).answerPrint([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (layout) {
            printer.setPageLayout(*layout);
        }
        return true;
    });
    QPrinter printer;
    EXPECT_TRUE(setUpPrinter(m, printer));
    QTextDocument document;
    document.setDefaultFont(courier());
    document.setPlainText(QString::fromStdString(outputListText(m, box)));
    EXPECT_TRUE(printTextBlocks(printer, document));
    return pdfPages(pdf);
}

struct Page {
    const char* name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    double margin;  // mm on every side
};

const Page pages[] = {
    {"Letter", QPageSize::Letter, QPageLayout::Portrait, 0},
    {"Legal", QPageSize::Legal, QPageLayout::Portrait, 10},
    {"A4", QPageSize::A4, QPageLayout::Portrait, 0},
    {"Letter landscape", QPageSize::Letter, QPageLayout::Landscape, 0},
    {"A4 landscape", QPageSize::A4, QPageLayout::Landscape, 10},
    {"A5", QPageSize::A5, QPageLayout::Portrait, 0},
    {"A5 landscape", QPageSize::A5, QPageLayout::Landscape, 5},
    {"A6 with wide margins", QPageSize::A6, QPageLayout::Portrait, 20},
};

QPageLayout layoutOf(const Page& page)
{
    return QPageLayout(QPageSize(page.size), page.orientation,
                       QMarginsF(page.margin, page.margin, page.margin, page.margin),
                       QPageLayout::Millimeter);
}

}  // namespace

TEST(OutputListText, EndsEveryRowWithALineFeed)
{
    const Model m = openedModel();
    RowList box;
    EXPECT_EQ(outputListText(m, box), "");
    box.addRow("Cell parameters:");
    box.addRow("");
    box.addRow("last");
    EXPECT_EQ(outputListText(m, box), "Cell parameters:\n\nlast\n");
}

TEST(PrintTextBlocks, PrintsAsManyPagesAsTheTextNeeds)
{
    QTemporaryDir dir;
    Model m = openedModel();
    EXPECT_EQ(printRows(m, {}, dir.filePath("empty.pdf")), 1);
    EXPECT_EQ(printRows(m, {"Cell parameters:", "10.2, 12.5, 7.8, 90, 105.3, 90"},
                        dir.filePath("short.pdf")),
              1);
    // 684 points hold about fifty lines of 12-point type: 200 rows need four or five pages.
    const std::vector<std::string> many(200, "  1)    Fe1  0.25000  0.00000 -0.12500 color 1");
    const int pages = printRows(m, many, dir.filePath("long.pdf"));
    EXPECT_GE(pages, 4);
    EXPECT_LE(pages, 5);
}

TEST(TextBlock, KeepsTheUsualBlockWhereThePageHoldsItAndStaysOnThePaperElsewhere)
{
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(layoutOf(page));
        const double unit = printer.resolution() / 72.0;
        const QRectF printable(0, 0, printer.width() / unit, printer.height() / unit);
        const QRectF b = textBlock(printer);
        const QRectF block(b.x() / unit, b.y() / unit, b.width() / unit, b.height() / unit);
        // 36 points from the printable corner, and as far as the usual 540 x 684 or up to 36
        // points before the printable area ends, whichever comes first.
        EXPECT_NEAR(block.x(), 36, 1e-6);
        EXPECT_NEAR(block.y(), 36, 1e-6);
        EXPECT_NEAR(std::min(block.x() + 540, printable.right() - 36), block.right(), 1e-6);
        EXPECT_NEAR(std::min(block.y() + 684, printable.bottom() - 36), block.bottom(), 1e-6);
        if (page.size == QPageSize::Letter && page.orientation == QPageLayout::Portrait) {
            EXPECT_EQ(block, QRectF(36, 36, 540, 684));  // the page the block was made for
        }
    }
}

TEST(PrintTextBlocks, PutsNoMoreRowsOnAPageThanThePaperHolds)
{
    // A page holds at most as many rows as its printable height holds lines of the font; one
    // row more than three such pages must take a fourth page, or rows fell off the paper.
    QTemporaryDir dir;
    Model m = openedModel();
    for (const Page& page : pages) {
        if (page.orientation == QPageLayout::Portrait && page.size != QPageSize::A5) {
            continue;  // the pages shorter than the usual block are the ones that matter here
        }
        SCOPED_TRACE(page.name);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(layoutOf(page));
        const double lineHeight = QFontMetricsF(courier(), &printer).height();
        const auto fit = static_cast<std::size_t>(printer.height() / lineHeight);
        const std::vector<std::string> rows(3 * fit + 1, "  1)    Fe1  0.25000  0.00000");
        EXPECT_GE(printRows(m, rows, dir.filePath(QString(page.name) + ".pdf"), layoutOf(page)),
                  4);
    }
}

TEST(SetUpPrinter, StoresTheConfirmedPageSetupAndReusesIt)
{
    Model m = openedModel();
    {
        ScriptedDialogs script;
        script.answerPageSetup(false);
        QPrinter printer;
        EXPECT_FALSE(setUpPrinter(m, printer));  // no printer dialog follows
        EXPECT_EQ(m.PrinterSettings, "");
    }
    {
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrint([](QPrinter&) { return false; });
        QPrinter printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        EXPECT_FALSE(setUpPrinter(m, printer));
        EXPECT_NE(m.PrinterSettings.find("orientation=landscape"), std::string::npos);
    }
    {
        // A fresh printer starts from the stored settings.
        bool landscape = false;
        ScriptedDialogs script;
        script.answerPageSetup(true).answerPrint([&](QPrinter& printer) {
            landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
            return false;
        });
        QPrinter printer;
        EXPECT_FALSE(setUpPrinter(m, printer));
        EXPECT_TRUE(landscape);
    }
}

TEST(PageSetupText, CarriesPaperOrientationAndMargins)
{
    QPrinter source;
    source.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                     QMarginsF(10, 20, 30, 40), QPageLayout::Millimeter));
    QPrinter custom;
    custom.setPageLayout(QPageLayout(QPageSize(QSizeF(300, 500), QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF(5, 6, 7, 8),
                                     QPageLayout::Point));
    for (QPrinter* printer : {&source, &custom}) {
        QPrinter copy;
        applyPageSetupText(copy, pageSetupText(*printer));
        const QPageLayout want = printer->pageLayout();
        const QPageLayout got = copy.pageLayout();
        EXPECT_TRUE(got.pageSize().isEquivalentTo(want.pageSize()));
        EXPECT_EQ(got.orientation(), want.orientation());
        EXPECT_EQ(got.units(), want.units());
        const QMarginsF a = got.margins(QPageLayout::Point);
        const QMarginsF b = want.margins(QPageLayout::Point);
        EXPECT_NEAR(a.left(), b.left(), 0.01);
        EXPECT_NEAR(a.top(), b.top(), 0.01);
        EXPECT_NEAR(a.right(), b.right(), 0.01);
        EXPECT_NEAR(a.bottom(), b.bottom(), 0.01);
    }
    // Text that does not read leaves the printer as it was.
    QPrinter plain;
    const QPageLayout before = plain.pageLayout();
    applyPageSetupText(plain, "paper=x;left=-3;orientation");
    EXPECT_TRUE(plain.pageLayout().isEquivalentTo(before));
}
