/*
 * Tests TextRows, a container of text rows whose limits chunkRows and chunkCharacters shape the
 * cases: rows must come back unchanged whether a chunk is closed by its row count or by its
 * characters. Other cases check that moving hands over every row and leaves the source empty and
 * still usable.
 */
#include "core/textrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> numbered(std::size_t count, std::size_t width)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < count; ++i) {
        std::string row = std::to_string(i);
        // Pads with dots to the width but never cuts the index, so rows stay distinct; for
        // example, i = 12 with width 4 gives "12..".
        row.resize(std::max(width, row.size()), '.');
        rows.push_back(row);
    }
    return rows;
}

TextRows held(const std::vector<std::string>& rows)
{
    TextRows texts;
    for (const std::string& row : rows) {
        texts.add(row);
    }
    return texts;
}

void expectRows(const TextRows& texts, const std::vector<std::string>& rows)
{
    // The size is asserted first so that the indexing below stays within both containers.
    ASSERT_EQ(texts.size(), rows.size());
    EXPECT_EQ(texts.empty(), rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(texts[i], rows[i]) << "row " << i;
    }
}

}  // namespace

TEST(TextRows, GivesBackEachRowAsAddedWhereverItsChunkEnds)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    std::vector<std::string> longBetweenShort = numbered(5, 3);
    // The result is 0, 1, an x row 7 characters past a chunk, a y row exactly one chunk long, then
    // 2, 3 and 4.
    longBetweenShort.insert(longBetweenShort.begin() + 2,
                            std::string(TextRows::chunkCharacters + 7, 'x'));
    longBetweenShort.insert(longBetweenShort.begin() + 3,
                            std::string(TextRows::chunkCharacters, 'y'));
    const Case cases[] = {
        {"none", {}},
        {"empty rows only", std::vector<std::string>(3, "")},
        // Chunks that close at their number of rows.
        {"short rows beyond two chunks", numbered(2 * TextRows::chunkRows + 5, 4)},
        // Chunks that close at their characters, a row exactly filling one.
        {"rows of a third of a chunk", numbered(10, TextRows::chunkCharacters / 3 + 1)},
        {"rows of a whole chunk", numbered(3, TextRows::chunkCharacters)},
        {"rows longer than a chunk between short ones", longBetweenShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRows(held(c.rows), c.rows);
    }
}

TEST(TextRows, ChangeHandsWholeLeavingTheRowsMovedFromEmpty)
{
    const std::vector<std::string> rows = numbered(TextRows::chunkRows + 3, 20);
    TextRows from = held(rows);
    TextRows to(std::move(from));
    expectRows(to, rows);
    expectRows(from, {});

    // The emptied source must still accept rows, and assigning into it must replace the row it
    // just took.
    from.add("again");  // still of use
    from = std::move(to);
    expectRows(from, rows);
    expectRows(to, {});

    from.clear();
    expectRows(from, {});
}
