#pragma once
// Rows of text in chunks of their own: a listing of millions of rows grows without ever moving
// the rows it holds, and changes hands whole by a move.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TextRows {
public:
    TextRows() = default;
    TextRows(const TextRows&) = default;
    TextRows& operator=(const TextRows&) = default;
    // The rows moved from are left empty.
    TextRows(TextRows&& other) noexcept;
    TextRows& operator=(TextRows&& other) noexcept;

    // A chunk closes at this many rows or characters, whichever comes first; a row longer than
    // that takes a chunk of its own. So no step of a growing listing copies more than one chunk.
    static constexpr std::size_t chunkRows = std::size_t{1} << 14;
    static constexpr std::size_t chunkCharacters = std::size_t{1} << 20;

    void add(std::string_view text);
    void clear();

    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    // row counted from 0, below size(); valid until the rows change.
    [[nodiscard]] std::string_view operator[](std::size_t row) const;

    // Bytes the rows hold from the allocator, their bookkeeping included.
    [[nodiscard]] std::size_t heldBytes() const;

private:
    struct Chunk {
        std::string text;                   // the rows one after another, no separators
        std::vector<std::uint32_t> starts;  // where each row begins in text
    };

    static void trim(Chunk& chunk);

    std::vector<Chunk> chunks_;
    std::vector<std::size_t> firstRows_;  // the first row of each chunk
    std::size_t size_ = 0;
};
