/*
 * Edits one bond instruction. The opening reads the instruction number from the mode word and
 * chooses add or modify by comparing it with nc. showInstruction fills the eight fields and the
 * colour chooser and remembers what it showed, and entries() compares the fields against that to
 * tell typed fields apart. A commit stores the entries, turns the task into modify, takes the
 * fields as the new shown state, relists the list window and repaints. bondeditopen is set at the
 * opening and cleared at the closing.
 */
#include "styles/windowbondedit.h"

#include "core/dialogs.h"
#include "files/listings.h"
#include "plot/viewrefresh.h"
#include "styles/bondinstructions.h"
#include "styles/typedatoms.h"
#include "styles/windowbond.h"
#include "ui/fonts.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

WindowBondEdit::WindowBondEdit()
    : ToolWindow("Bond", QSize(425, 450), Frame::fixed, Look::blackText)
{
    build(this);
}

WindowBondEdit::~WindowBondEdit()
{
    release();
}

void WindowBondEdit::CreateControls()
{
    struct LabelPlace {
        int number;
        const char* text;
        QRect at;
        bool multiLine;
    };
    // Labels are keyed by their numbers so that StaticText[n] is label n; number 3 is absent, so
    // StaticText[3] stays null. The "x atoms" text of label 2 is replaced by showInstruction with
    // the real count.
    const LabelPlace labels[] = {
        {1,
         "Any atoms in the target-run that are within the given\ndistance of any atoms in the "
         "origin-run will be connected.\n ",
         QRect(20, 8, 395, 38), true},
        {2,
         "Use only the atom number to specify atoms (all symmetries will be used). There are x "
         "atoms.",
         QRect(19, 43, 361, 39), true},
        {4, "Which atoms belong to the ORIGIN-run?", QRect(20, 81, 328, 14), false},
        {5, "From atom", QRect(20, 100, 78, 20), false},
        {6, "to atom", QRect(205, 100, 61, 20), false},
        {7, "Which atoms belong to the TARGET-run?", QRect(20, 135, 328, 14), false},
        {8, "From atom", QRect(20, 154, 78, 20), false},
        {9, "to atom", QRect(206, 154, 61, 20), false},
        {10, "Maximum distance", QRect(20, 190, 129, 20), false},
        {11, "\u00C5ngstroms (100 pm)", QRect(252, 191, 136, 19), false},
        {12, "Minimum distance", QRect(20, 222, 129, 20), false},
        {13, "\u00C5ngstroms (100 pm)", QRect(252, 223, 136, 19), false},
        {14, "Bond radius (try values\nbetween 0.01 and 0.06)", QRect(20, 254, 155, 34), true},
        {15, "\u00C5ngstroms (100 pm)", QRect(274, 261, 139, 19), false},
        {16, "Number of lines for\neach bond (try 2-6)", QRect(20, 289, 150, 35), true},
        {17, "lines", QRect(275, 293, 71, 24), false},
        {18, "Try 2 for coordination,\n5 or solid for covalent.", QRect(308, 293, 115, 34),
         true},
    };
    for (const auto& l : labels) {
        const QString text = QString::fromUtf8(l.text);
        StaticText[static_cast<std::size_t>(l.number)] =
            l.multiLine ? addWrappedLabel(text, l.at) : addFieldLabel(text, l.at);
    }
    QLabel* hint = StaticText[18];
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setPointSize(hint, 10);
    // The hint is boxed in by its neighbours, so after the 10-point size its font shrinks further
    // until the text fits two pixels inside its width.
    shrinkFontToFit(hint, hint->width() - 2);  // boxed in by "lines", the edge and the colours

    const QRect fields[] = {QRect(104, 100, 95, 22), QRect(262, 100, 95, 22),
                            QRect(104, 154, 95, 22), QRect(263, 154, 95, 22),
                            QRect(152, 190, 95, 22), QRect(152, 222, 95, 22),
                            QRect(174, 259, 95, 22), QRect(174, 294, 95, 22)};
    // Slot 0 of TextField stays empty, so field k is TextField[k], placed at fields[k - 1].
    for (std::size_t k = 1; k <= 8; ++k) {
        TextField[k] = addField(fields[k - 1]);
    }

    GroupBox1 = addGroup("Bond Color", QRect(23, 330, 362, 75));
    ChooserPlace place;
    const int swatchLefts[] = {40, 73, 111, 150, 188, 226, 265, 303, 342};
    const int radioLefts[] = {40, 78, 116, 155, 193, 231, 270, 308, 347};
    for (std::size_t i = 0; i < 9; ++i) {
        // The first swatch is 25 pixels wide, the others 30.
        place.swatches[i] = QRect(swatchLefts[i], 350, i == 0 ? 25 : 30, 25);
        place.radios[i] = QPoint(radioLefts[i], 376);
    }
    place.checkBox = QRect(23, 412, 233, 20);
    chooser.create(this, GroupBox1, place);

    PushButton2 = addButton("Close", QRect(257, 412, 69, 20));
    PushButton1 = addButton("Change", QRect(338, 412, 69, 20));
    PushButton1->setDefault(true);

    // begin() + 1 skips the empty slot 0, so the tab order starts at TextField[1].
    std::vector<QWidget*> order(TextField.begin() + 1, TextField.end());
    order.insert(order.end(), chooser.RadioButton.begin() + 5, chooser.RadioButton.end());
    order.insert(order.end(), {chooser.CheckBox1, PushButton2, PushButton1});
    chainTabOrder(order);

    connect(PushButton1, &QPushButton::clicked, this, &WindowBondEdit::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowBondEdit::PushButton2_Pressed);
}

void WindowBondEdit::Event_Opening()
{
    instruction_ = modeWordInstruction(Module1.quest);
    // The list window's Add prepares instruction nc + 1, so a number beyond nc opens as an add:
    // with nc 3, a mode word of 4 adds and one of 2 modifies.
    task_ = instruction_ > Module1.nc ? BondCommit::add : BondCommit::modify;
    showInstruction();
    Module1.bondeditopen = true;
    placeBesideMainWindow(315, Corner::frame);
}

void WindowBondEdit::showInstruction(bool keepTyped)
{
    // Taken before any field changes, since typed fields are judged against what the previous
    // showing recorded.
    const BondEntries typed = entries();
    // Stays empty when the instruction is outside 1 to maxBondInstructions, so fields not kept are
    // cleared.
    std::array<std::string, 8> texts{};
    // Refilled first because the colour table may have changed along with the structure.
    chooser.fillSwatches(Module1);
    if (instruction_ >= 1 && instruction_ <= maxBondInstructions) {
        const BondFields fields = shownBondInstruction(Module1, instruction_);
        texts = bondFieldTexts(fields);
        // The stored colour replaces the chooser's, unless typed entries are kept and the user
        // changed the colour from what was last shown.
        if (!keepTyped || chooser.colourValue() == shownColour_) {
            chooser.showColourValue(fields[8]);
        }
    }
    // Read after the possible update, so shownColour_ records what the chooser shows now, which
    // may be the user's own choice.
    const Integer colour = chooser.colourValue();
    for (std::size_t k = 1; k <= 8; ++k) {
        if (!keepTyped || !typed.typed[k - 1]) {
            TextField[k]->setText(QString::fromStdString(texts[k - 1]));
        }
    }
    shownTexts_ = texts;
    shownColour_ = colour;
    StaticText[2]->setText(QString::fromStdString(atomCountHint(Module1)));
}

BondEntries WindowBondEdit::entries() const
{
    BondEntries entries;
    for (std::size_t k = 1; k <= 8; ++k) {
        entries.texts[k - 1] = TextField[k]->text().toStdString();
        // A field counts as typed only while it differs from what was shown; retyping the shown
        // text makes it untyped again.
        entries.typed[k - 1] = entries.texts[k - 1] != shownTexts_[k - 1];
    }
    entries.colourValue = chooser.colourValue();
    return entries;
}

void WindowBondEdit::Event_Closing()
{
    Module1.bondeditopen = false;
}

void WindowBondEdit::Event_StructureChanged(Change change)
{
    // Another structure: the same number in it, its instruction or the next one to add.
    if (change == Change::replaced) {
        // Only a new structure decides add or modify anew: an editor on instruction 5 as a modify,
        // facing a file with nc 3, becomes "Add bond instruction 5".
        task_ = instruction_ > Module1.nc ? BondCommit::add : BondCommit::modify;
        showTask();
    }
    // Every change refreshes the fields the user left alone, while fields that were typed keep
    // their text.
    showInstruction(true);
}

void WindowBondEdit::showTask()
{
    const bool add = task_ == BondCommit::add;
    setWindowTitle((add ? "Add bond instruction " : "Edit bond instruction ") +
                   QString::number(instruction_));
    PushButton1->setText(add ? "Add" : "Modify");
}

void WindowBondEdit::PushButton1_Pressed()
{
    // On refusal only the message appears; the fields, the task and the lists stay as they were.
    if (const auto refusal = commitBondInstruction(Module1, instruction_, task_, entries())) {
        dialogs().message(*refusal);
        return;
    }
    task_ = BondCommit::modify;  // the instruction exists now: the next commit edits it
    showTask();
    // The fields stay as typed and now stand for what was stored: a later commit leaves them
    // as stored, and an edit of the atoms renumbers them.
    for (std::size_t k = 1; k <= 8; ++k) {
        shownTexts_[k - 1] = TextField[k]->text().toStdString();
    }
    // Recorded so that a later colour change counts as typed against the stored colour.
    shownColour_ = chooser.colourValue();
    // The list window is open while the editor is: it closes the editor as it closes.
    if (WindowBond* list = existingWindow<WindowBond>()) {
        // Emptied and listed anew from Module1, so the rows match the stored instructions that the
        // list's Delete and Modify address.
        list->ListBox1->removeAll();
        bondlist(Module1, *list->ListBox1);
    }
    refreshViews();
}

void WindowBondEdit::PushButton2_Pressed()
{
    // The closing clears bondeditopen; nothing typed is stored.
    close();
}
