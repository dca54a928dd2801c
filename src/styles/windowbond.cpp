#include "styles/windowbond.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "files/listings.h"
#include "plot/viewrefresh.h"
#include "styles/bondinstructions.h"
#include "styles/windowbondedit.h"
#include "ui/fonts.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <string>

namespace {

constexpr QSize designSize(500, 300);

// The list shows the instructions of an earlier state when they changed while it was open (a
// file handed to the program, say); deleting by its row would drop another instruction.
constexpr const char* outOfDateMessage =
    "The bond instructions changed since this list was shown, so the selected line may name "
    "another instruction. Nothing was deleted; the list now shows the instructions as they are.";

}  // namespace

WindowBond::WindowBond() : ToolWindow("Bond List", designSize, Frame::resizable, Look::blackText)
{
    build(this);
}

WindowBond::~WindowBond()
{
    release();
}

void WindowBond::CreateControls()
{
    StaticText1 = addFieldLabel("Connection of atoms by drawing bonds", QRect(20, 7, 332, 20));
    ListBox1 = new OutputListBox(this);
    ListBox1->setFont(QApplication::font(this));  // the system font, like the other controls
    ListBox1->setGeometry(20, 26, 460, 205);
    StaticText2 = addFieldLabel("Select line above before clicking delete or modify.",
                                QRect(146, 240, 349, 20));
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned: where the font is wider, the hint grows to the left.
    growToCaption(StaticText2, 4, Qt::AlignRight);
    PushButton2 = addButton("Add", QRect(178, 261, 69, 20));
    PushButton3 = addButton("Delete", QRect(259, 261, 69, 20));
    PushButton4 = addButton("Modify", QRect(333, 261, 69, 20));
    PushButton1 = addButton("Close", QRect(411, 261, 69, 20));
    PushButton1->setDefault(true);
    keepToRightEdge({PushButton2, PushButton3, PushButton4, PushButton1});

    chainTabOrder({ListBox1, PushButton2, PushButton3, PushButton4, PushButton1});

    connect(PushButton1, &QPushButton::clicked, this, &WindowBond::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowBond::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowBond::PushButton3_Pressed);
    connect(PushButton4, &QPushButton::clicked, this, &WindowBond::PushButton4_Pressed);
}

void WindowBond::Event_Opening()
{
    bondlist(Module1, *ListBox1);
    Module1.bondopen = true;
    placeBesideMainWindow(0, Corner::frame);
}

void WindowBond::Event_Resized()
{
    // Below 95 pixels there is no room left for the list; it keeps a height of zero.
    ListBox1->resize(ListBox1->width(), std::max(0, height() - 95));
    // The hint and the buttons keep their distances to the right and bottom edges of the
    // design size.
    const int lower = height() - designSize.height();
    StaticText2->move(width() - 5 - StaticText2->width(), 240 + lower);
    anchorButtons(261 + lower);
}

void WindowBond::Event_Closing()
{
    Module1.bondopen = false;
    closeEditor();
}

void WindowBond::Event_StructureChanged(Change change)
{
    if (change == Change::replaced) {
        ListBox1->removeAll();
        bondlist(Module1, *ListBox1);
    }
}

void WindowBond::closeEditor()
{
    if (Module1.bondeditopen) {
        if (WindowBondEdit* editor = existingWindow<WindowBondEdit>()) {
            editor->close();
        }
        Module1.bondeditopen = false;
    }
}

void WindowBond::openEditor(const char* titleStart, const char* caption)
{
    closeEditor();
    auto& editor = windowInstance<WindowBondEdit>();
    editor.setWindowTitle(QString(titleStart) + QString::fromStdString(Module1.quest));
    editor.PushButton1->setText(caption);
}

Integer WindowBond::selectedRow() const
{
    return ListBox1->selectedRow();
}

void WindowBond::PushButton1_Pressed()
{
    closeEditor();
    close();
}

void WindowBond::PushButton2_Pressed()
{
    const auto n = prepareBondInstruction(Module1);
    if (!n) {
        // As any Add does: an editor left open would still be bound to the last instruction,
        // and its commit would rewrite that one while the user meant to add.
        closeEditor();
        dialogs().message(bondTableFullMessage);
        return;
    }
    Module1.quest = std::to_string(*n);
    openEditor("Add bond instruction ", "Add");
}

void WindowBond::PushButton3_Pressed()
{
    const Integer row = selectedRow();
    if (row + 1 < 2) {
        dialogs().message("Click on line then click on delete.");
        return;
    }
    if (!listIsCurrent(Module1, *ListBox1)) {
        dialogs().message(outOfDateMessage);
        close();
        windowInstance<WindowBond>().show();
        return;
    }
    (void)deleteBondInstruction(Module1, instructionOfRow(row));  // a current list names one
    refreshViews();  // the views still show the deleted instruction's bonds
    closeEditor();
    close();
    windowInstance<WindowBond>().show();
}

void WindowBond::PushButton4_Pressed()
{
    const auto k = instructionToModify(Module1, selectedRow());
    if (!k) {
        dialogs().message("Click on line then click on modify.");
        return;
    }
    Module1.quest = std::to_string(*k);
    openEditor("Edit bond instruction ", "Modify");
}
