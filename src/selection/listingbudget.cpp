#include "selection/listingbudget.h"

#include "core/numtext.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> budgetSet{0};

// The text of a small file of the kernel's, empty when it cannot be read.
std::string fileText(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The whole number at the front of text after blanks; empty when there is none.
std::optional<std::uint64_t> leadingNumber(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* const last = text.data() + text.size();
    if (std::from_chars(text.data() + start, last, value).ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

// The physical memory the kernel could give without swapping (MemAvailable, in kB), else the
// free pages.
std::uint64_t physicalLeft()
{
    const std::string meminfo = fileText("/proc/meminfo");
    constexpr std::string_view key = "MemAvailable:";
    if (const std::size_t at = meminfo.find(key); at != std::string::npos) {
        const auto kilobytes = leadingNumber(std::string_view(meminfo).substr(at + key.size()));
        if (kilobytes) {
            return *kilobytes * 1024;
        }
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? std::uint64_t(pages) * std::uint64_t(size) : 0;
}

// What the limit on the address space leaves of it, when one is set.
std::optional<std::uint64_t> addressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    // The first field of statm is the size of the address space in use, in pages.
    const auto pages = leadingNumber(fileText("/proc/self/statm"));
    const long size = sysconf(_SC_PAGESIZE);
    if (!pages || size <= 0) {
        return 0;  // unknown use under a limit: nothing is sure to be left
    }
    // Memory the allocator holds free (a listing shown earlier and replaced, say) is mapped
    // already and serves again without a new mapping.
    const std::uint64_t held = mallinfo2().fordblks;
    const std::uint64_t used = *pages * std::uint64_t(size);
    const auto cap = static_cast<std::uint64_t>(limit.rlim_cur);
    return cap + held > used ? cap + held - used : 0;
}

std::string memoryText(double bytes)
{
    if (bytes >= 1e9) {
        return formatNumber(bytes / 1e9, "0.0") + " GB";
    }
    return formatNumber(std::max(bytes / 1e6, 1.0), "0") + " MB";
}

}  // namespace

std::uint64_t rowCost(std::size_t characters)
{
    // Measured with the Angles listing of 9.3 million rows of some 65 characters (bench/README.md,
    // long listings): 69 bytes a row on show, its text and its start in its chunk. The list box
    // takes the chunks over and makes a row into text only to draw it.
    return std::uint64_t(characters) + 8;
}

std::uint64_t memoryLeft()
{
    const std::uint64_t physical = physicalLeft();
    const auto mappable = addressSpaceLeft();
    return mappable ? std::min(physical, *mappable) : physical;
}

std::uint64_t listingBudget()
{
    const std::uint64_t set = budgetSet.load();
    return set != 0 ? set : memoryLeft() / 2;
}

void setListingBudget(std::uint64_t bytes)
{
    budgetSet.store(bytes);
}

std::string listingTooLargeMessage(double bytes, std::uint64_t budget, std::string_view shorten)
{
    return "This listing would take about " + memoryText(bytes) + " of memory, more than the "
           + memoryText(double(budget)) + " left for it; " + std::string(shorten)
           + ". Nothing was listed.";
}

std::string listingOutgrownMessage(std::size_t rows, std::uint64_t budget,
                                   std::string_view shorten)
{
    return "The listing was stopped after " + std::to_string(rows) + " rows, when it reached the "
           + memoryText(double(budget)) + " of memory left for it; " + std::string(shorten)
           + ". Nothing was listed.";
}
