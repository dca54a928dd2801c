#pragma once
// The memory a listing may take, set for a test's scope.
#include "selection/listingbudget.h"

#include <cstdint>

// Sets the memory a listing may take for the scope, then measures again.
class BudgetForTest {
public:
    explicit BudgetForTest(std::uint64_t bytes) { setListingBudget(bytes); }
    ~BudgetForTest() { setListingBudget(0); }
    BudgetForTest(const BudgetForTest&) = delete;
    BudgetForTest& operator=(const BudgetForTest&) = delete;
};
