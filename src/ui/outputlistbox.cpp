#include "ui/outputlistbox.h"

#include <QFont>
#include <QStringList>

#include <algorithm>

OutputListBox::OutputListBox(QWidget* parent)
    : QListWidget(parent)
{
    // The listings line their columns up with blanks, so the font must be fixed-pitch; where
    // Courier is missing the style hint picks the system's monospace family. Size 14 in pixels,
    // not points: at 96 dpi a 14-point Courier fits only about 70 characters across the list,
    // and the inventory's rows are laid out for about 90.
    QFont font("Courier");
    font.setPixelSize(14);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    setFont(font);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setUniformItemSizes(true);
}

void OutputListBox::removeAll()
{
    clear();
    // The scroll bar keeps its place until the next layout; rows added before then would show
    // from there, not from their start.
    scrollToTop();
}

void OutputListBox::addRow(const std::string& text)
{
    addItem(QString::fromStdString(text));
}

void OutputListBox::addRows(std::vector<std::string>&& texts)
{
    // A batch goes into the list in one insertion, some eight times faster than item by item
    // for a million rows; batches of this size keep the texts' second copy small.
    constexpr std::size_t batch = 1 << 16;
    for (std::size_t from = 0; from < texts.size(); from += batch) {
        const std::size_t to = std::min(texts.size(), from + batch);
        QStringList rows;
        rows.reserve(static_cast<qsizetype>(to - from));
        for (std::size_t i = from; i < to; ++i) {
            rows.push_back(QString::fromStdString(texts[i]));
            std::string().swap(texts[i]);
        }
        addItems(rows);
    }
    // Laid out now, the list paints its rows at the next chance; left to its own timer, it
    // would paint an empty box until then.
    doItemsLayout();
}

Integer OutputListBox::listCount() const
{
    return count();
}

std::string OutputListBox::cell(Integer row) const
{
    const auto* entry = row >= 0 && row < count() ? item(static_cast<int>(row)) : nullptr;
    return entry ? entry->text().toStdString() : std::string{};
}
