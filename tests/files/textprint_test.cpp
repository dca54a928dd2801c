#include "files/textprint.h"

#include "files/printsetup.h"
#include "fixture.h"
#include "pdfpages.h"
#include "scripteddialogs.h"

#include <QFont>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Prints rows through the dialog seam into a PDF and returns its page count.
int printRows(Model& m, const std::vector<std::string>& rows, const QString& pdf)
{
    RowList box;
    for (const auto& row : rows) {
        box.addRow(row);
    }
    ScriptedDialogs script;
    script.answerPageSetup(true).answerPrintToPdf(pdf.toStdString());
    QPrinter printer;
    EXPECT_TRUE(setUpPrinter(m, printer));
    QTextDocument document;
    QFont courier("Courier", 12);
    courier.setStyleHint(QFont::TypeWriter);
    document.setDefaultFont(courier);
    document.setPlainText(QString::fromStdString(outputListText(m, box)));
    EXPECT_TRUE(printTextBlocks(printer, document));
    return pdfPages(pdf);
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
