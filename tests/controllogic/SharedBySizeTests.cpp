// The bookkeeping of handles shared by size: made once per size, freed with
// the last user, never freed twice nor kept when making failed.
#include "SharedBySize.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Maker {
    std::vector<int> made; // sizes, in order
    int next = 100;
    int operator()(int size)
    {
        made.push_back(size);
        return next++;
    }
};

TEST(SharedBySize, OneHandlePerSizeFreedWithItsLastUser)
{
    SharedBySize<int> table;
    Maker make;
    std::vector<int> freed;
    auto destroy = [&freed](int handle) { freed.push_back(handle); };

    const int a = table.Acquire(13, [&](int size) { return make(size); });
    const int b = table.Acquire(13, [&](int size) { return make(size); });
    const int c = table.Acquire(19, [&](int size) { return make(size); });
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(make.made, (std::vector<int>{13, 19}));
    EXPECT_EQ(table.Count(), 2u);

    table.Release(a, destroy);
    EXPECT_TRUE(freed.empty()) << "one user of 13 is left";
    table.Release(c, destroy);
    table.Release(b, destroy);
    EXPECT_EQ(freed, (std::vector<int>{c, a}));
    EXPECT_EQ(table.Count(), 0u);

    // Gone means gone: a late release frees nothing, a new user makes anew.
    table.Release(a, destroy);
    EXPECT_EQ(freed.size(), 2u);
    EXPECT_NE(table.Acquire(13, [&](int size) { return make(size); }), a);
    EXPECT_EQ(make.made.size(), 3u);
}

TEST(SharedBySize, FailedMakingIsNotKept)
{
    SharedBySize<int> table;
    int attempts = 0;
    auto fail = [&attempts](int) {
        ++attempts;
        return 0;
    };
    EXPECT_EQ(table.Acquire(13, fail), 0);
    EXPECT_EQ(table.Acquire(13, fail), 0);
    EXPECT_EQ(attempts, 2) << "each user tries again";
    EXPECT_EQ(table.Count(), 0u);
    bool freed = false;
    table.Release(0, [&freed](int) { freed = true; });
    EXPECT_FALSE(freed);
}

} // namespace
