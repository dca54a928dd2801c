#include "params/committingwindow.h"

#include "app/outputlistbox.h"

#include <QCloseEvent>
#include <QFont>
#include <QResizeEvent>

CommittingWindow::CommittingWindow(const char* title, QSize design)
    : CanvasWindow(title, design, QSize(64, 64)),
      design_(design)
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
    if (!event->oldSize().isValid() && size() == design_) {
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

QFont fixedPitchFont(int pointSize)
{
    QFont font("Courier", pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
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
