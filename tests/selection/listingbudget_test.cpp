#include "selection/listingbudget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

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
