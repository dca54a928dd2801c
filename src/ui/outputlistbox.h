#pragma once
// An output list on screen, the main window's among others: a one-column list box in a
// fixed-pitch font, as OutputList.
#include "core/outputlist.h"

#include <QListWidget>

// No Q_OBJECT: it adds no signals, and moc cannot read the model's headers.
class OutputListBox final : public QListWidget, public OutputList {
public:
    explicit OutputListBox(QWidget* parent = nullptr);

    void removeAll() override;
    void addRow(const std::string& text) override;
    void addRows(std::vector<std::string>&& texts) override;
    Integer listCount() const override;
    std::string cell(Integer row) const override;
};
