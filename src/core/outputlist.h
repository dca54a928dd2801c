#pragma once
// A text output list as the routines see it: the main window's list box, or rows in a test.
#include "core/model.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

class OutputList {
public:
    virtual ~OutputList() = default;
    virtual void removeAll() = 0;
    virtual void addRow(const std::string& text) = 0;
    // Appends rows in one go: a listing may hold millions, which one by one take long to show.
    virtual void addRows(std::vector<std::string>&& texts)
    {
        for (const std::string& text : texts) {
            addRow(text);
        }
    }
    [[nodiscard]] virtual Integer listCount() const = 0;
    [[nodiscard]] virtual std::string cell(Integer row) const = 0;  // rows counted from 0
};

// Rows kept in memory.
class RowList final : public OutputList {
public:
    void removeAll() override { rows.clear(); }
    void addRow(const std::string& text) override { rows.push_back(text); }
    void addRows(std::vector<std::string>&& texts) override
    {
        rows.insert(rows.end(), std::make_move_iterator(texts.begin()),
                    std::make_move_iterator(texts.end()));
    }
    Integer listCount() const override { return static_cast<Integer>(rows.size()); }
    std::string cell(Integer row) const override
    {
        return row >= 0 && row < listCount() ? rows[static_cast<std::size_t>(row)] : std::string{};
    }

    std::vector<std::string> rows;
};
