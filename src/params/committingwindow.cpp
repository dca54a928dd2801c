#include "params/committingwindow.h"

#include "core/dialogs.h"
#include "ui/fonts.h"
#include "ui/outputlistbox.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextDocument>

namespace {

// Small enough that a matrix row and an atom row fit their lists at the design size.
constexpr int listPointSize = 10;

}  // namespace

CommittingWindow::CommittingWindow(const char* title, QSize design, Look look)
    : ToolWindow(title, design, Frame::resizable, look)
{
}

void CommittingWindow::discard()
{
    discarding_ = true;
    close();
}

bool CommittingWindow::discardAfter(const std::string& refusal)
{
    // Keeping the window is what Return, Escape and the close box do: nothing typed is lost
    // unless the user says so.
    return dialogs().choice(refusal,
                            "Keep the window open to correct the entries, or discard them: the "
                            "structure stays as it was before them.",
                            "Keep Editing", "Discard Edits", "") == 2;
}

bool CommittingWindow::readyToClose()
{
    if (closed_ || discarding_) {
        return true;
    }
    const std::string why = refusal();
    if (why.empty()) {
        return true;
    }
    if (!discardAfter(why)) {
        return false;
    }
    discard();
    return true;
}

void CommittingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size the window is shown at first is no change.
    if (!event->oldSize().isValid() && size() == designedSize()) {
        return;
    }
    Event_Resized();
}

void CommittingWindow::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        event->accept();
        return;
    }
    if (!discarding_) {
        const std::string why = commit();
        if (!why.empty()) {
            if (!discardAfter(why)) {
                event->ignore();
                return;
            }
            discarding_ = true;
        }
    }
    event->accept();
    closed_ = true;
    if (discarding_) {
        Event_Discarded();
    }
    release();
    if (!discarding_) {
        afterCommit();
    }
}

QPlainTextEdit* CommittingWindow::addTextArea(QRect at)
{
    auto* area = new QPlainTextEdit(this);
    area->setGeometry(at);
    area->setFont(fixedPitchFont(listPointSize));
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return area;
}

OutputListBox* CommittingWindow::addList(QRect at)
{
    auto* list = new OutputListBox(this);
    list->setGeometry(at);
    list->setFont(fixedPitchFont(listPointSize));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return list;
}

std::string areaText(const QPlainTextEdit& area)
{
    // The document ends each line but the last with a paragraph separator.
    QString text = area.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.toStdString();
}

std::vector<std::string> listRows(const OutputListBox& list)
{
    std::vector<std::string> rows;
    for (Integer r = 0; r < list.listCount(); ++r) {
        rows.push_back(list.cell(r));
    }
    return rows;
}

void setListRows(OutputListBox& list, const std::vector<std::string>& rows)
{
    if (listRows(list) == rows) {
        return;
    }
    list.removeAll();
    for (const auto& row : rows) {
        list.addRow(row);
    }
}
