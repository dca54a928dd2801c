#pragma once
// The memory a listing may take: what the machine and the process's own limit leave when the
// listing starts, against what its rows cost until they are on show.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Characters in a row of the distance, angle and out-of-plane listings, near enough: their
// rows hold some 60 to 90.
inline constexpr std::size_t typicalRowLength = 80;

// Bytes a row of so many characters takes from the moment a command writes it until the list
// box shows it: the text once, in the chunks the command's rows and then the list box hold.
[[nodiscard]] std::uint64_t rowCost(std::size_t characters);

// Bytes the machine and the process can still give: the smaller of the physical memory
// available and, under a limit on the address space (RLIMIT_AS, as `ulimit -v` sets one), what
// that limit leaves, counting what the allocator holds free as left.
[[nodiscard]] std::uint64_t memoryLeft();

// Bytes a listing may take now: half of memoryLeft, the other half left to the program around
// it and to the allocator's own spread; or what setListingBudget set.
[[nodiscard]] std::uint64_t listingBudget();

// Makes listingBudget give bytes instead of measuring, so that a test can bound a listing
// without the memory to fill; 0 measures again.
void setListingBudget(std::uint64_t bytes);

// The refusals of a listing too large for its budget: estimated at bytes before it started, or
// stopped once its rows reached the budget. shorten says what the user may make shorter.
[[nodiscard]] std::string listingTooLargeMessage(double bytes, std::uint64_t budget,
                                                 std::string_view shorten);
[[nodiscard]] std::string listingOutgrownMessage(std::size_t rows, std::uint64_t budget,
                                                 std::string_view shorten);
