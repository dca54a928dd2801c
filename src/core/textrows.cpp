#include "core/textrows.h"

#include <algorithm>
#include <cassert>
#include <utility>

TextRows::TextRows(TextRows&& other) noexcept
    : chunks_(std::exchange(other.chunks_, {})),
      firstRows_(std::exchange(other.firstRows_, {})),
      size_(std::exchange(other.size_, 0))
{
}

TextRows& TextRows::operator=(TextRows&& other) noexcept
{
    if (this != &other) {
        chunks_ = std::exchange(other.chunks_, {});
        firstRows_ = std::exchange(other.firstRows_, {});
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void TextRows::add(std::string_view text)
{
    const bool full = chunks_.empty() || chunks_.back().starts.size() >= chunkRows
                      || chunks_.back().text.size() + text.size() > chunkCharacters;
    if (full) {
        if (!chunks_.empty()) {
            trim(chunks_.back());
        }
        chunks_.emplace_back();
        firstRows_.push_back(size_);
    }
    Chunk& chunk = chunks_.back();
    // Grown by doubling, as a string grows, but never beyond the chunk's size, which it then
    // keeps: so no step copies more than one chunk, and a full chunk holds little unused.
    const std::size_t characters = chunk.text.size() + text.size();
    if (characters > chunk.text.capacity()) {
        const std::size_t doubled = std::min(chunkCharacters, 2 * chunk.text.capacity());
        chunk.text.reserve(std::max(characters, doubled));
    }
    if (chunk.starts.size() == chunk.starts.capacity()) {
        const std::size_t doubled = std::max<std::size_t>(16, 2 * chunk.starts.size());
        chunk.starts.reserve(std::min(chunkRows, doubled));
    }
    // Every row but a chunk's first starts below chunkCharacters, which a 32-bit start holds.
    chunk.starts.push_back(static_cast<std::uint32_t>(chunk.text.size()));
    chunk.text.append(text);
    ++size_;
}

void TextRows::trim(Chunk& chunk)
{
    // Closed by its rows, a chunk of short rows may have doubled into room it will never use.
    if (chunk.text.capacity() - chunk.text.size() > chunk.text.capacity() / 16) {
        chunk.text.shrink_to_fit();
    }
    if (chunk.starts.capacity() - chunk.starts.size() > chunk.starts.capacity() / 16) {
        chunk.starts.shrink_to_fit();
    }
}

void TextRows::clear()
{
    chunks_ = {};
    firstRows_ = {};
    size_ = 0;
}

std::string_view TextRows::operator[](std::size_t row) const
{
    assert(row < size_);
    const auto after = std::upper_bound(firstRows_.begin(), firstRows_.end(), row);
    const auto c = static_cast<std::size_t>(after - firstRows_.begin()) - 1;
    const Chunk& chunk = chunks_[c];
    const std::size_t k = row - firstRows_[c];
    const std::size_t start = chunk.starts[k];
    const std::size_t end = k + 1 < chunk.starts.size() ? chunk.starts[k + 1] : chunk.text.size();
    return std::string_view(chunk.text).substr(start, end - start);
}

std::size_t TextRows::heldBytes() const
{
    std::size_t bytes = chunks_.capacity() * sizeof(Chunk)
                        + firstRows_.capacity() * sizeof(std::size_t);
    for (const Chunk& chunk : chunks_) {
        bytes += chunk.text.capacity() + chunk.starts.capacity() * sizeof(std::uint32_t);
    }
    return bytes;
}
