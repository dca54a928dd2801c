/*
 * The Parameters window builds its controls at fixed design positions, resizes them, and moves
 * text between them and ParamFields, which interpretParameters reads into Module1 or fills from
 * it. Module1.translate sets the direction: 0 reads the fields into the model, any other value
 * writes the model into the fields, and the popup arrow toggles it. shown_ records what the fields
 * showed and for which structure, so edits made for a structure since replaced are refused. New
 * keeps a copy of the model in beforeNew_ so discarding can restore it, while a commit, an import
 * or a replaced structure drops that copy.
 */
#include "params/windowparam.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "core/textutil.h"
#include "files/filetypes.h"
#include "params/cifimport.h"
#include "params/paraminterpret.h"
#include "params/popuparrow.h"
#include "params/windowthermal.h"
#include "ui/fonts.h"
#include "ui/outputlistbox.h"
#include "ui/shell.h"

#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The size that every QRect in CreateControls and the bottom gaps below are measured against.
constexpr QSize designSize(900, 600);

// Distances from the bottom edge to the tops of the controls anchored to it, at the design size.
constexpr int importTopGap = 600 - 570;
// importTopGap is 30 and this gap is 31: at a height of 700, Event_Resized puts the lower buttons
// at y 670 and the note at 669, as they sat at 570 and 569 in the 600-high design.
constexpr int noteTopGap = 600 - 569;

// The text helpers return a control's contents as std::string, so setText can compare them with a
// new value before writing.
std::string text(const QLineEdit* field)
{
    return field->text().toStdString();
}

std::string text(const QPlainTextEdit* area)
{
    return areaText(*area);
}

// Texts are set only where they changed, so a text area keeps its cursor and scroll position.
void setText(QLineEdit* field, const std::string& value)
{
    // Writing only on a difference also means setFields with unchanged values leaves every control
    // as it is.
    if (text(field) != value) {
        field->setText(QString::fromStdString(value));
    }
}

void setText(QPlainTextEdit* area, const std::string& value)
{
    if (text(area) != value) {
        area->setPlainText(QString::fromStdString(value));
    }
}

}  // namespace

WindowParam::WindowParam() : CommittingWindow("Parameters", designSize, Look::desktop)
{
    build(this);
}

WindowParam::~WindowParam()
{
    release();
}

// Every control is placed in window coordinates of the design size; Event_Resized then moves and
// stretches them for the actual size.
void WindowParam::CreateControls()
{
    StaticText1 = addFieldLabel("Title", QRect(20, 5, 39, 20));
    TextField1 = addField(QRect(57, 5, 619, 22));
    StaticText2 = addFieldLabel("Space Group", QRect(664, 5, 117, 20));
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextField2 = addField(QRect(786, 5, 99, 22));
    Label1 = addFieldLabel("You can use any text you want for title and space group, but actual "
                           "names are helpful.",
                           QRect(128, 27, 494, 15));
    setPointSize(Label1, 10);
    growToCaption(Label1, 4);
    PushButton6 = addButton("New", QRect(807, 40, 78, 22));

    GroupBox1 = addGroup(
        QString::fromUtf8("Unit Cell Dimensions. Use \u00C5ngstrom (100 pm) and degree values."),
        QRect(17, 46, 673, 50));
    GroupBox1->lower();  // its controls are the window's own, in window coordinates
    StaticText9 = addFieldLabel("a", QRect(20, 68, 19, 20));
    TextField3 = addField(QRect(34, 68, 95, 22));
    StaticText4 = addFieldLabel("b", QRect(140, 68, 19, 20));
    TextField4 = addField(QRect(152, 68, 95, 22));
    StaticText5 = addFieldLabel("c", QRect(259, 68, 19, 20));
    TextField5 = addField(QRect(269, 68, 95, 22));
    // The three angle labels start empty and get their characters in Event_Opening.
    StaticText6 = addFieldLabel("", QRect(379, 69, 19, 20));
    TextField6 = addField(QRect(391, 68, 80, 22));
    StaticText7 = addFieldLabel("", QRect(484, 69, 19, 20));
    TextField7 = addField(QRect(496, 68, 80, 22));
    StaticText8 = addFieldLabel("", QRect(589, 69, 19, 20));
    TextField8 = addField(QRect(599, 68, 80, 22));
    PushButton2 = addButton("Close", QRect(807, 76, 78, 22));
    PushButton2->setDefault(true);

    StaticText10 = addFieldLabel("Equivalent Positions", QRect(45, 98, 130, 20));
    StaticText13 = addFieldLabel("Interpreted Symmetry Matrices", QRect(287, 98, 493, 20));
    TextField9 = addTextArea(QRect(20, 118, 266, 86));
    TextField9->setPlainText("x, y, z");
    ListBox1 = addList(QRect(287, 118, 593, 86));
    // The matrix list starts with the explanation rows, which New puts back as well.
    setListRows(*ListBox1, matrixExplanation());
    StaticText12 = addFieldLabel("Centering Position (such as .5,.5,0 for a C-centered lattice):",
                                 QRect(26, 208, 425, 19));
    StaticText12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextField11 = addField(QRect(453, 208, 104, 22));
    // The arrow sits just left of Interpret; Event_Resized keeps it 14 pixels left of the button
    // wherever the button goes.
    PopupArrow1 = new PopupArrow(this);
    PopupArrow1->setGeometry(688, 215, 10, 10);
    PushButton1 = addButton("Interpret", QRect(702, 208, 78, 22));
    StaticText11 = addFieldLabel("Fractional Coordinates (name, x, y, z, isotropic U, comments)",
                                 QRect(20, 238, 421, 20));
    StaticText14 = addFieldLabel("Interpreted Fractional Coordinates", QRect(445, 238, 335, 20));
    for (QLabel* heading : {StaticText13, StaticText14}) {
        QFont italic = heading->font();
        italic.setItalic(true);
        heading->setFont(italic);
        heading->setAlignment(Qt::AlignCenter);
    }
    TextField10 = addTextArea(QRect(20, 260, 430, 305));
    ListBox2 = addList(QRect(450, 260, 430, 305));

    PushButton4 = addButton("Import CIF file", QRect(20, 570, 120, 22));
    PushButton5 = addButton("Move H to end", QRect(298, 570, 126, 22));
    StaticText15 = addWrappedLabel(
        "Other commands are easier if the coordinate list is sorted by elements.",
        QRect(430, 569, 209, 41));
    setPointSize(StaticText15, 10);
    PushButton3 = addButton("Include anisotropic Uij", QRect(702, 570, 170, 22));
    // The captions in a larger font may need more room than the layout gives: the buttons grow,
    // the lower right one leftwards, and the note takes the room left beside it.
    for (QPushButton* button : {PushButton4, PushButton5, PushButton3}) {
        setPointSize(button, 12);
    }
    growToCaption(PushButton4, 16);
    growToCaption(PushButton5, 16);
    growToCaption(PushButton3, 16, Qt::AlignRight);
    // The note may grow only up to 6 pixels short of the anchored button on its right.
    fitLabel(StaticText15, PushButton3->x() - 6);
    keepToRightEdge({PushButton6, PushButton2, PushButton1, PushButton3});

    // Tab order follows the layout from top left to bottom right, so it must change whenever a
    // control is added or moved.
    chainTabOrder({TextField1, TextField2, PushButton6, TextField3, TextField4, TextField5,
                   TextField6, TextField7, TextField8, PushButton2, TextField9, ListBox1,
                   TextField11, PushButton1, TextField10, ListBox2, PushButton4, PushButton5,
                   PushButton3});

    connect(PushButton1, &QPushButton::clicked, this, &WindowParam::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowParam::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowParam::PushButton3_Pressed);
    connect(PushButton4, &QPushButton::clicked, this, &WindowParam::PushButton4_Pressed);
    connect(PushButton5, &QPushButton::clicked, this, &WindowParam::PushButton5_Pressed);
    connect(PushButton6, &QPushButton::clicked, this, &WindowParam::PushButton6_Pressed);
    PopupArrow1->mouseDown = [this](int x, int y) { return PopupArrow1_MouseDown(x, y); };
}

void WindowParam::Event_Opening()
{
    // Opening sets the direction to 1 and presses Interpret, so the fields are filled from the
    // model held now rather than left as they were.
    Module1.Paramopen = true;
    StaticText6->setText(QString(QChar(945)));
    StaticText7->setText(QString(QChar(946)));
    StaticText8->setText(QString(QChar(947)));
    Module1.translate = 1;
    PushButton1->click();
}

void WindowParam::Event_Resized()
{
    const int w = width();
    const int h = height();
    // The width beyond a 40-pixel margin is shared out: at width 900, across is 860, the
    // coordinate area gets 473 and its list 387 at x 498, while the upper pair gets 301 and 559.
    // At height 600 the lower height is 305, the design height of those areas.
    const double across = w - 40;
    const auto share = [&](double part) { return std::max(0, static_cast<int>(across * part)); };
    const int lowerHeight = std::max(0, h - 295);

    TextField10->resize(share(0.55), lowerHeight);
    ListBox2->setGeometry(TextField10->width() + 25, ListBox2->y(), share(0.45), lowerHeight);
    StaticText14->setGeometry(ListBox2->x(), StaticText14->y(), ListBox2->width(),
                              StaticText14->height());
    TextField9->resize(share(0.35), TextField9->height());
    ListBox1->setGeometry(TextField9->width() + 25, ListBox1->y(), share(0.65),
                          ListBox1->height());
    StaticText13->setGeometry(ListBox1->x(), StaticText13->y(), ListBox1->width(),
                              StaticText13->height());

    anchorButtons();
    PushButton3->move(PushButton3->x(), h - importTopGap);
    PopupArrow1->move(PushButton1->x() - 14, PopupArrow1->y());
    PushButton4->move(PushButton4->x(), h - importTopGap);
    PushButton5->move(PushButton5->x(), h - importTopGap);
    StaticText15->move(StaticText15->x(), h - noteTopGap);
}

// The six cell fields are read in the order a, b, c followed by the three angles, which is the
// order f.cell holds them.
ParamFields WindowParam::fields() const
{
    ParamFields f;
    f.title = text(TextField1);
    f.spaceGroup = text(TextField2);
    const QLineEdit* cell[6] = {TextField3, TextField4, TextField5,
                                TextField6, TextField7, TextField8};
    for (std::size_t k = 0; k < 6; ++k) {
        f.cell[k] = text(cell[k]);
    }
    f.positions = text(TextField9);
    f.centering = text(TextField11);
    f.matrices = listRows(*ListBox1);
    f.atoms = text(TextField10);
    f.atomRows = listRows(*ListBox2);
    return f;
}

// The inverse of fields(); it goes through setText so unchanged text areas keep their cursor and
// scroll position.
void WindowParam::setFields(const ParamFields& f)
{
    setText(TextField1, f.title);
    setText(TextField2, f.spaceGroup);
    QLineEdit* cell[6] = {TextField3, TextField4, TextField5, TextField6, TextField7, TextField8};
    for (std::size_t k = 0; k < 6; ++k) {
        setText(cell[k], f.cell[k]);
    }
    setText(TextField9, f.positions);
    setText(TextField11, f.centering);
    setListRows(*ListBox1, f.matrices);
    setText(TextField10, f.atoms);
    setListRows(*ListBox2, f.atomRows);
}

namespace {

constexpr const char* staleEdits =
    "The Parameters window holds edits made for the structure shown before another was read "
    "from a file; they were not applied. To see the structure now held, click the arrow beside "
    "Interpret and press Interpret.";

}  // namespace

bool WindowParam::stale() const
{
    // True when the fields were shown for another structure than the one Module1 now holds.
    return shown_.structureId != Module1.structureId;
}

// Returns an empty string on success, or else the message to show. Reading the fields into a
// structure they were not shown for is refused, whereas filling them from the model is allowed at
// any time. interpretParameters may rewrite f and shown_, so f is written back to the controls.
std::string WindowParam::interpretFields()
{
    const bool parsing = Module1.translate == 0;
    if (parsing && stale()) {
        return staleEdits;
    }
    ParamFields f = fields();
    const ParamOutcome outcome = interpretParameters(Module1, f, &shown_);
    if (!outcome.ok) {
        return outcome.message;
    }
    setFields(f);
    // Untouched is what the fields give back: a title that begins with a byte order mark, or a
    // name holding a line end, reads back otherwise than it was set.
    shown_.fields = fields();
    // Filling the fields changed no model data, so nothing is announced and beforeNew_ stays.
    if (!parsing) {
        return {};  // the fields show the structure now held
    }
    // A committed edit ends the chance to go back to the structure from before New.
    beforeNew_.reset();
    if (!outcome.notice.empty()) {
        dialogs().message(outcome.notice);
    }
    announceStructureChange(Change::edited, this);
    return {};
}

void WindowParam::PushButton1_Pressed()
{
    if (const std::string why = interpretFields(); !why.empty()) {
        dialogs().message(why);
    }
}

void WindowParam::PushButton2_Pressed()
{
    close();
}

// The thermal window opens only after this window closes, which it does only when its fields
// commit.
void WindowParam::PushButton3_Pressed()
{
    if (!close()) {
        return;  // the fields did not commit; the window stays for them to be corrected
    }
    auto& thermal = windowInstance<WindowThermal>();
    thermal.show();
    thermal.raise();
}

bool WindowParam::PopupArrow1_MouseDown(int, int)
{
    // Each click flips both the arrow's facing and the direction between 0 and 1, so the two stay
    // in step.
    PopupArrow1->setFacing(PopupArrow1->facing() == 0 ? 1 : 0);
    Module1.translate = 1 - Module1.translate;
    update();
    return false;
}

// Import asks for a text file, reads the CIF, and for each further structure found asks whether to
// take it instead, showing the one read so far. A refused import puts the fields back as they
// were; an accepted one rebuilds shown_ from the model and replaces the structure.
void WindowParam::PushButton4_Pressed()
{
    const auto path = dialogs().openFile({FileTypes::text()});
    if (!path) {
        return;
    }
    const CifText file = readCifFile(*path);
    if (!file.ok) {
        dialogs().message(file.message);
        return;
    }
    const ParamFields before = fields();
    // The structure read so far shows behind the question. Only the "Yes" button, the
    // question's cancel button, takes the next structure: Escape and the close box mean "No".
    const auto another = [this, &before](int number, const CifStructure& soFar) {
        ParamFields shown = before;
        showCifItems(shown, soFar);
        setFields(shown);
        update();
        // choice returns 3 for its third button, "Yes"; any other answer keeps the structure read
        // so far.
        return choice("There may be another structure in this file.",
                      "Import structure " + std::to_string(number) + " instead?", "No", "",
                      "Yes") == 3;
    };
    const CifStructure structure = readCif(file.text, another);
    ParamFields f = before;
    const std::string name = QFileInfo(QString::fromStdString(*path)).fileName().toStdString();
    const ParamOutcome outcome = importCif(Module1, f, structure, name);
    if (!outcome.ok) {
        setFields(before);
        dialogs().message(outcome.message);
        return;
    }
    setFields(f);
    shown_ = shownStructure(Module1, fields());
    beforeNew_.reset();
    announceStructureChange(Change::replaced, this);
    // An open thermal window without edits has taken the rows in already.
    std::string notice = outcome.notice;
    // The notice is taken to end with the rowsWaiting text; when the announcement left thermal
    // empty, that tail is swapped for rowsTaken.
    if (!outcome.rowsWaiting.empty() && Module1.thermal.empty()) {
        notice.replace(notice.size() - outcome.rowsWaiting.size(), std::string::npos,
                       outcome.rowsTaken);
    }
    if (!file.notice.empty()) {
        // A notice from reading the file comes first, joined to the import's notice by a blank.
        notice = file.notice + (notice.empty() ? "" : " ") + notice;
    }
    if (!notice.empty()) {
        dialogs().message(notice);
    }
}

void WindowParam::PushButton5_Pressed()
{
    // The reordered list is written straight into the area, and the direction is set to 0 before
    // Interpret so that the new order is committed at once.
    const MovedLines moved = moveHydrogenToEnd(text(TextField10));
    if (!moved.ok) {
        dialogs().message(moved.message);
        return;
    }
    TextField10->setPlainText(QString::fromStdString(moved.text));
    Module1.translate = 0;
    PushButton1->click();
}

void WindowParam::PushButton6_Pressed()
{
    // Only the first New keeps a copy, so pressing New twice still restores the structure held
    // before the first press.
    if (!beforeNew_) {
        beforeNew_ = std::make_unique<Model>(Module1);
    }
    newStructure(Module1);
    // Kept so Event_Discarded restores only while the emptied structure is still the one held.
    newStructureId_ = Module1.structureId;
    // The fields as they were count as typed over: closing commits the empty ones.
    shown_.atomLines.clear();
    shown_.atomIds.clear();
    shown_.operatorLines.clear();
    shown_.operatorIds.clear();
    // Recording the new identity keeps the cleared fields from counting as stale.
    shown_.structureId = Module1.structureId;
    for (QLineEdit* field : {TextField1, TextField2, TextField3, TextField4, TextField5,
                             TextField6, TextField7, TextField8, TextField11}) {
        field->clear();
    }
    TextField9->clear();
    TextField10->clear();
    setListRows(*ListBox1, matrixExplanation());
    ListBox2->removeAll();
    announceStructureChange(Change::replaced, this);
}

std::string WindowParam::refusal()
{
    // A dry run: a copy of the model and of shown_ are interpreted in the reading direction, so
    // the message is the one commit would give, while neither changes.
    if (stale()) {
        return staleEdits;
    }
    Model draft = Module1;
    draft.translate = 0;
    ParamFields f = fields();
    ParamShown shown = shown_;
    return interpretParameters(draft, f, &shown).message;
}

std::string WindowParam::commit()
{
    // Committing always reads the fields into the model, whichever way the arrow points.
    Module1.translate = 0;
    return interpretFields();
}

void WindowParam::Event_StructureChanged(Change change)
{
    if (change == Change::replaced) {
        beforeNew_.reset();  // what New emptied is no longer the structure to go back to
    }
    if (!sameEntries(fields(), shown_.fields)) {
        return;  // the edits stay; after another structure was read they cannot commit
    }
    // A pending reversal by the arrow stays pending.
    const Integer direction = Module1.translate;
    // Fields left as shown are refilled from the changed model; the direction is set to 1 for that
    // and then restored.
    Module1.translate = 1;
    (void)interpretFields();
    Module1.translate = direction;
}

void WindowParam::Event_Closing()
{
    // Cleared here and set in Event_Opening, so the flag tracks whether the window is open.
    Module1.Paramopen = false;
}

void WindowParam::Event_Discarded()
{
    // Only the structure New emptied is given back: once another has replaced it, that one
    // stays.
    if (beforeNew_ && Module1.structureId == newStructureId_) {
        restoreStructure(Module1, *beforeNew_);
        announceStructureChange(Change::replaced, this);
    }
    beforeNew_.reset();
}

void WindowParam::afterCommit()
{
    // After a commit the shell refreshes its buttons from the model, presses its inventory and
    // brings the main window forward.
    shell().showbuttons(Module1);
    shell().pressInventory();
    shell().showMainWindow();
}
