#include "selection/listingbudget.h"

#include "core/textrows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A limit on the address space, as `ulimit -v` sets one, some bytes beyond what the process
// maps now; restored at the end of the scope.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::uint64_t beyond)
    {
        getrlimit(RLIMIT_AS, &saved_);
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        statm >> pages;
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(pages * std::uint64_t(sysconf(_SC_PAGESIZE)) + beyond);
        set_ = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    bool set() const { return set_; }

private:
    rlimit saved_{};
    bool set_ = false;
};

}  // namespace

TEST(ListingBudget, KeepsWithinALimitOnTheAddressSpace)
{
    constexpr std::uint64_t megabyte = 1 << 20;
    ASSERT_GT(memoryLeft(), 300 * megabyte);  // the machine has more than the limit below
    std::uint64_t left = 0;
    std::uint64_t budget = 0;
    std::uint64_t held = 0;
    {
        AddressSpaceLimit limit(256 * megabyte);
        ASSERT_TRUE(limit.set());
        left = memoryLeft();
        budget = listingBudget();
        held = mallinfo2().fordblks;  // free in the allocator, which serves a listing too
    }
    // The process maps a little more between the readings.
    EXPECT_LE(left, 256 * megabyte + held);
    EXPECT_GT(left, 200 * megabyte);
    EXPECT_LE(budget, 128 * megabyte + held / 2);
    EXPECT_GT(budget, 100 * megabyte);
}

TEST(ListingBudget, CountsARowAtWhatItsTextHoldsUntilItIsShown)
{
    // Rows as the listings write them, so many that a chunk being filled counts for little.
    const std::vector<std::string> written = {
        "                CODE       x        y        z",
        "Distance from (  155501)  0.5000,  0.5000,  0.5000 to 1 thru  6",
        "    C1     C2 (  255501)  0.5300,  0.5000,  0.5000 is   1.2000 \u00C5 (100 pm)",
        "",
        "    C2     C1     C3 (  255501) (  155501) (  355501) is  90.00\u00B0",
    };
    TextRows rows;
    std::uint64_t counted = 0;
    for (std::size_t i = 0; i < 500'000; ++i) {
        const std::string& row = written[i % written.size()];
        rows.add(row);
        counted += rowCost(row.size());
    }
    EXPECT_GE(counted, rows.heldBytes());
    EXPECT_LE(counted, rows.heldBytes() * 11 / 10);  // and not far beyond it
}
