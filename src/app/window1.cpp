/*
 * Builds the main window: its menu bar, two rows of buttons at fixed places, the output list and
 * the start-up hint, with each button wired to its handler. Only Parameters and Load start
 * visible; showbuttons reveals the rest once the structure has an atom, and hides the hint.
 * Resizing keeps the list filling the window and keeps the hint at the distances from the right
 * and bottom edges it had at 800 x 600. Closing the window ends the program through quitProgram.
 */
#include "app/window1.h"

#include "app/application.h"
#include "app/menu.h"
#include "core/dialogs.h"
#include "core/model.h"
#include "files/inventory.h"
#include "files/printfile.h"
#include "files/printsetup.h"
#include "files/structureio.h"
#include "files/textprint.h"
#include "ui/fonts.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Every button starts 100 x 20 at the given place, with auto-default off; Event_Opening later
// makes each one 30 high.
QPushButton* makeButton(QWidget* parent, const char* caption, int left, int top, bool visible)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, top, 100, 20);
    button->setAutoDefault(false);
    button->setVisible(visible);
    return button;
}

}  // namespace

Window1::Window1()
{
    setWindowTitle("Zezezuz");
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The menu bar has to exist before the resize below, which adds the bar's hinted height to the
    // 600 content rows.
    Layout();
    auto* content = new QWidget(this);
    setCentralWidget(content);
    // 800 x 600 is the content area; the menu bar lies above it.
    resize(800, 600 + menuBar()->sizeHint().height());
    // The controls go into the central widget set just above. Event_Opening has to come after
    // them, since it resizes the buttons they create.
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
    // Sees every key press before shortcuts are matched, to bring the menu enabling up to date.
    qApp->installEventFilter(this);
}

void Window1::Layout()
{
    menu_ = new Menu(this);
    setMenuBar(menu_);
}

void Window1::CreateControls()
{
    QWidget* w = centralWidget();
    PushButtonParameters = makeButton(w, "Parameters", 6, 3, true);
    PushButtonDistances = makeButton(w, "Distances", 218, 3, false);
    PushButtonSave = makeButton(w, "Save", 112, 32, false);

    // Event_Resized keeps the list 30 pixels narrower and 80 shorter than the content area, for
    // example 770 x 520 at 800 x 600.
    ListBox1 = new OutputListBox(w);
    ListBox1->setGeometry(20, 64, 770, 520);
    for (const char* row :
         {"To plot a crystal structure you need to enter parameter values for",
          "-the unit cell dimensions (axes in \u00C5ngstroms, angles in degrees),",
          "-the space group symmetry equivalent positions and centering,",
          "-a unique name and fractional coordinates for each atom,",
          "-thermal parameters for each atom.", "",
          "Click on Parameters to begin or import a CIF file.",
          "Click on Load to recall previous saved work."}) {
        ListBox1->addRow(row);
    }

    PushButtonLoad = makeButton(w, "Load", 6, 32, true);
    PushButtonAngles = makeButton(w, "Angles", 218, 32, false);
    PushButtonInventory = makeButton(w, "Inventory", 112, 3, false);
    PushButtonChoose = makeButton(w, "Choose", 342, 3, false);
    PushButtonKind = makeButton(w, "Kind", 342, 32, false);
    PushButtonGraph = makeButton(w, "Graph", 554, 3, false);
    PushButtonBond = makeButton(w, "Bond", 448, 3, false);
    PushButtonOrient = makeButton(w, "Orient", 448, 32, false);
    PushButtonPrint = makeButton(w, "Print Text", 554, 32, false);

    // Never shown: Print Text prints in its font. The rows go from the list to the printer
    // page by page, so it keeps its own short text.
    TextField1 = new QTextEdit(w);
    TextField1->setGeometry(692, 6, 108, 49);
    // Courier with the typewriter hint and fixed pitch, so where Courier is missing, font matching
    // prefers a monospaced substitute.
    QFont printFont("Courier", 12);
    printFont.setStyleHint(QFont::TypeWriter);
    printFont.setFixedPitch(true);
    TextField1->setFont(printFont);
    TextField1->setStyleSheet("QTextEdit { background: white; color: black; }");
    TextField1->setPlainText("Used by printer for styled text");
    TextField1->setVisible(false);

    PushButtonQuick = makeButton(w, "Quick Start", 680, 3, false);
    PushButtonKey = makeButton(w, "Key", 680, 32, false);

    Label1 = new QLabel("Use tab key to select buttons and spacebar to press selected button.", w);
    QFont hintFont = Label1->font();
    hintFont.setPointSize(10);
    Label1->setFont(hintFont);
    useBlackText(Label1);
    // Laid out 398 x 15; fonts differ between systems, so it grows to its text where needed.
    const QSize fit = Label1->sizeHint();
    // The size is never smaller than the laid-out 398 x 15: a hint measuring 420 x 14, for
    // example, gets 420 x 15.
    Label1->setGeometry(123, 21, std::max(398, fit.width()), std::max(15, fit.height()));
    // The gaps are taken from the 800 x 600 layout for Event_Resized to keep. At width 398 the
    // right edge is 123 + 398 - 1 = 520, so the right gap is 279; the bottom edge is 35, so the
    // bottom gap is 564.
    labelRightGap_ = 800 - Label1->geometry().right() - 1;
    labelBottomGap_ = 600 - Label1->geometry().bottom() - 1;

    // Focus moves down each column of buttons before the next.
    QWidget* order[] = {PushButtonParameters, PushButtonLoad,     ListBox1,
                        PushButtonInventory,  PushButtonSave,     PushButtonDistances,
                        PushButtonAngles,     PushButtonChoose,   PushButtonKind,
                        PushButtonBond,       PushButtonOrient,   PushButtonGraph,
                        PushButtonPrint,      PushButtonQuick,    PushButtonKey};
    // The loop starts at 1 so each widget is linked to the one before it, chaining all fifteen.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // The hidden print field is kept out of keyboard focus.
    TextField1->setFocusPolicy(Qt::NoFocus);

    const std::pair<QPushButton*, void (Window1::*)()> handlers[] = {
        {PushButtonParameters, &Window1::PushButtonParameters_Pressed},
        {PushButtonDistances, &Window1::PushButtonDistances_Pressed},
        {PushButtonSave, &Window1::PushButtonSave_Pressed},
        {PushButtonLoad, &Window1::PushButtonLoad_Pressed},
        {PushButtonAngles, &Window1::PushButtonAngles_Pressed},
        {PushButtonInventory, &Window1::PushButtonInventory_Pressed},
        {PushButtonChoose, &Window1::PushButtonChoose_Pressed},
        {PushButtonKind, &Window1::PushButtonKind_Pressed},
        {PushButtonGraph, &Window1::PushButtonGraph_Pressed},
        {PushButtonBond, &Window1::PushButtonBond_Pressed},
        {PushButtonOrient, &Window1::PushButtonOrient_Pressed},
        {PushButtonPrint, &Window1::PushButtonPrint_Pressed},
        {PushButtonQuick, &Window1::PushButtonQuick_Pressed},
        {PushButtonKey, &Window1::PushButtonKey_Pressed},
    };
    for (const auto& [button, handler] : handlers) {
        connect(button, &QPushButton::clicked, this, handler);
    }

    // Distances holds the cancel role: Escape presses it, but only while it is on screen.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut is window-wide, so this check keeps Escape from pressing Distances while the
    // button is still hidden, that is, until showbuttons has run.
    connect(escape, &QShortcut::activated, this, [this] {
        if (PushButtonDistances->isVisible()) {
            PushButtonDistances->click();
        }
    });
}

void Window1::Event_Opening()
{
    // The buttons are laid out 20 high and open 30 high, so the two rows overlap by a pixel.
    for (auto* button : centralWidget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        button->resize(button->width(), 30);
    }
}

void Window1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void Window1::Event_Resized()
{
    const QSize area = centralWidget()->size();
    // Clamped at 0, so content smaller than 30 x 80 gives an empty list instead of a negative
    // size.
    ListBox1->resize(std::max(0, area.width() - 30), std::max(0, area.height() - 80));
    // The hint keeps the distances to the right and bottom edges it has at 800 x 600.
    Label1->move(area.width() - labelRightGap_ - Label1->width(),
                 area.height() - labelBottomGap_ - Label1->height());
}

void Window1::closeEvent(QCloseEvent* event)
{
    // Accepted at once: quitProgram then ends the program with status 0, unless a test has
    // replaced it through quitHook.
    event->accept();
    Event_Closing();
}

void Window1::Event_Closing()
{
    quitProgram();
}

void Window1::PushButtonSave_Pressed()
{
    saveStructure(Module1);
}

void Window1::PushButtonInventory_Pressed()
{
    inventoryReport(Module1, *ListBox1);
}

void Window1::PushButtonPrint_Pressed()
{
    QPrinter printer;
    // When setUpPrinter gives false, nothing is printed and no progress window opens.
    if (!setUpPrinter(Module1, printer)) {
        return;
    }
    auto progress = dialogs().progress("Print Text: printing the list page by page...");
    // printWhole hands the callback the printer to use. The rows are printed in TextField1's
    // document font, and a failure comes back as text to show.
    const auto failure = printWhole(printer, [&](QPrinter& chosen) {
        return printText(chosen, TextField1->document()->defaultFont(), Module1, *ListBox1,
                         *progress);
    });
    // The progress object is released before any failure message is shown.
    progress.reset();
    if (failure) {
        dialogs().message(*failure);
    }
}

void showbuttons(const Model& m)
{
    // With no atoms nothing changes: the buttons stay hidden and the hint stays. This function
    // only shows buttons and never hides them.
    if (m.natom < 1) {
        return;
    }
    // windowInstance creates the main window, hidden, if it does not exist yet.
    auto& window = windowInstance<Window1>();
    for (auto* button :
         {window.PushButtonInventory, window.PushButtonSave, window.PushButtonDistances,
          window.PushButtonAngles, window.PushButtonChoose, window.PushButtonKind,
          window.PushButtonBond, window.PushButtonGraph, window.PushButtonOrient,
          window.PushButtonPrint, window.PushButtonQuick, window.PushButtonKey}) {
        button->setVisible(true);
    }
    // The hint about the tab key and spacebar is hidden once the other buttons are shown.
    window.Label1->setVisible(false);
}
