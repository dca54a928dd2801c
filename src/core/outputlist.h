#pragma once
// A text output list as the routines see it: the main window's list box, or rows in a test.
#include "core/model.h"
#include "core/textrows.h"

#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

// Rows a list box on screen can show: it counts them in an int.
inline constexpr Integer maxShownRows = std::numeric_limits<int>::max();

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
    // Appends rows held in chunks, taking them over where the list can: a listing of millions
    // is then shown without a pass over its rows.
    virtual void takeRows(TextRows&& texts)
    {
        for (std::size_t row = 0; row < texts.size(); ++row) {
            addRow(std::string(texts[row]));
        }
        texts.clear();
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
