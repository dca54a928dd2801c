#pragma once
// Fixed-size tables indexed from 0 to an upper bound in every dimension, checked on every access.
#include <array>
#include <type_traits>
#include <cstddef>
#include <cstdint>

// Never returns: an index outside a table is a programming fault, and writing on would
// corrupt a neighbouring property silently.
[[noreturn]] void tableIndexFault(std::int64_t index, std::int64_t upper);

// Written without concepts: Qt's moc cannot parse <concepts>, and window headers include this.

// Table<float, 3, 400> is declared by upper bounds, like pp(3,400): index 0 exists in every
// dimension. Elements are addressed in the model's own order, pp(k, i), first index first.
template <class T, std::size_t... Upper>
class Table {
public:
    static constexpr std::size_t rank = sizeof...(Upper);
    static constexpr std::array<std::int64_t, rank> upper{static_cast<std::int64_t>(Upper)...};

    template <class... I>
    static constexpr bool indices = sizeof...(I) == rank && (std::is_integral_v<I> && ...);

    template <class... I, std::enable_if_t<indices<I...>, int> = 0>
    T& operator()(I... index)
    {
        return cells_[offset(index...)];
    }

    template <class... I, std::enable_if_t<indices<I...>, int> = 0>
    const T& operator()(I... index) const
    {
        return cells_[offset(index...)];
    }

    // True when every index lies within the table.
    template <class... I, std::enable_if_t<indices<I...>, int> = 0>
    static constexpr bool contains(I... index)
    {
        const std::int64_t idx[] = {static_cast<std::int64_t>(index)...};
        for (std::size_t d = 0; d < rank; ++d) {
            if (idx[d] < 0 || idx[d] > upper[d]) {
                return false;
            }
        }
        return true;
    }

    void fill(const T& value) { cells_.fill(value); }

    bool operator==(const Table&) const = default;

private:
    template <class... I>
    static std::size_t offset(I... index)
    {
        const std::int64_t idx[] = {static_cast<std::int64_t>(index)...};
        std::size_t at = 0;
        for (std::size_t d = 0; d < rank; ++d) {
            if (idx[d] < 0 || idx[d] > upper[d]) {
                tableIndexFault(idx[d], upper[d]);
            }
            at = at * static_cast<std::size_t>(upper[d] + 1) + static_cast<std::size_t>(idx[d]);
        }
        return at;
    }

    std::array<T, ((Upper + 1) * ...)> cells_{};
};
