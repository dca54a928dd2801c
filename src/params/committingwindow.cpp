#include "params/committingwindow.h"

#include "ui/fonts.h"
#include "ui/outputlistbox.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>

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
    if (!discarding_ && !commit()) {
        event->ignore();
        return;
    }
    event->accept();
    closed_ = true;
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
