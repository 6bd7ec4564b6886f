/*
 * Checks the grid's pair finding against a brute-force answer computed from the same boxes. Each
 * case builds a list of entries, one helper runs the grid over it, another compares every two
 * boxes directly, and the two sorted key lists must be equal, so a missed, extra or repeated pair
 * fails. The cases share one grid and run in order, so state left by one is present in the next. A
 * second test pins the layout of the keys both sides are compared by.
 */
#include "host/physics/BroadPhase.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

using Entries = std::vector<host::BroadPhase::Entry>;
using Keys = std::vector<std::uint64_t>;

host::BroadPhase::Entry Box(std::uint32_t id, glm::vec3 min, glm::vec3 max) {
    return host::BroadPhase::Entry{host::Aabb{min, max}, id};
}

// Every pair whose bounds are not apart along any axis, sorted: what the grid must find.
Keys EveryPair(const Entries& entries) {
    Keys keys;
    // Starting j after i gives each pair once and never pairs an entry with itself.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const host::Aabb& a = entries[i].bounds;
            const host::Aabb& b = entries[j].bounds;
            bool apart = false;
            // The strict comparisons make touching count as overlapping: spans 0..1 and 1..2 give
            // 1 < 1 and 1 > 2, both false, so they are not apart. A NaN bound also compares false,
            // so it never separates boxes on its axis.
            for (int k = 0; k < 3; ++k) apart = apart || b.max[k] < a.min[k] || b.min[k] > a.max[k];
            if (!apart) keys.push_back(host::BroadPhase::PairKey(entries[i].id, entries[j].id));
        }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// What the grid finds, sorted; a pair found twice shows up twice.
Keys Found(host::BroadPhase& grid, const Entries& entries) {
    // If the grid appended instead of replacing, the 42 would survive and fail even the case with
    // no boxes.
    Keys keys{42};  // stale contents are replaced
    grid.FindPairs(entries, keys);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Boxes at random places, of sizes from `small` to `large`, flat like the play field or not.
Entries Scatter(std::uint32_t count, float spread, float small, float large, bool flat, unsigned seed) {
    // Expected pairs are computed from the generated boxes, so the test holds even where a
    // standard library draws other values from the same seed.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> where(-spread, spread), size(small, large);
    Entries entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        glm::vec3 at(where(random), flat ? 0 : where(random), where(random));
        // These are full edge lengths, halved below: an edge of 1.5 centred at 2 spans 1.25 to
        // 2.75.
        glm::vec3 half(size(random), size(random), size(random));
        // Ids need not be dense or in order.
        entries.push_back(Box(i * 7 + 3, at - half * 0.5f, at + half * 0.5f));
    }
    return entries;
}

TEST(BroadPhaseTest, FindsEveryOverlappingPairOnce) {
    const float inf = INFINITY;
    struct Case {
        const char* name;
        std::function<Entries()> make;
    };
    const Case cases[] = {
        {"nothing", [] { return Entries{}; }},
        {"one box", [] { return Entries{Box(5, {0, 0, 0}, {1, 1, 1})}; }},
        {"dense field", [] { return Scatter(600, 10, 0.2f, 1.5f, true, 1); }},
        {"apart in height only", [] { return Scatter(300, 3, 0.2f, 1.0f, false, 2); }},
        {"sparse field", [] { return Scatter(200, 500, 0.5f, 2.0f, true, 3); }},
        {"boxes spanning many cells", [] { return Scatter(300, 10, 0.1f, 8.0f, true, 4); }},
        {"a few over several cells among small",
         [] {
             Entries e = Scatter(300, 10, 0.2f, 0.6f, true, 9);
             // The first scatter's ids end at 299 * 7 + 3 = 2096, so adding 8000 keeps the ids
             // unique.
             for (const host::BroadPhase::Entry& b : Scatter(20, 10, 1.5f, 3.0f, true, 10))
                 e.push_back(Box(b.id + 8000, b.bounds.min, b.bounds.max));
             return e;
         }},
        {"a few huge among small",
         [] {
             Entries e = Scatter(300, 10, 0.2f, 0.6f, true, 5);
             e.push_back(Box(9001, {-50, -1, -50}, {50, 1, 50}));
             e.push_back(Box(9002, {-3, -1, -40}, {-2, 1, 40}));
             e.push_back(Box(9003, {-40, -1, 4}, {40, 1, 5}));
             return e;
         }},
        {"unit boxes touching face to face and corner to corner",
         [] {
             // Their faces fall on the grid's cell edges, some exactly.
             Entries e;
             for (int x = 0; x < 12; ++x)
                 for (int z = 0; z < 12; ++z)
                     e.push_back(Box(static_cast<std::uint32_t>(x * 12 + z), {float(x), 0, float(z)},
                                     {float(x + 1), 1, float(z + 1)}));
             return e;
         }},
        {"points, some on one spot",
         [] {
             Entries e;
             for (std::uint32_t i = 0; i < 50; ++i) {
                 // There are 5 * 3 = 15 distinct spots, so points i and i + 15 coincide and must
                 // pair although their boxes have no size.
                 glm::vec3 p(float(i % 5), 0, float(i % 3));
                 e.push_back(Box(i, p, p));
             }
             return e;
         }},
        {"a line along x", [] {
             Entries e;
             // Each box is 0.7 long and starts 0.5 after the last, so it reaches the next one but
             // not the one after.
             for (std::uint32_t i = 0; i < 400; ++i) e.push_back(Box(i, {0.5f * float(i), 0, 0}, {0.5f * float(i) + 0.7f, 1, 1}));
             return e;
         }},
        {"far apart groups",
         [] {
             Entries e = Scatter(100, 2, 0.3f, 1.0f, true, 6);
             for (host::BroadPhase::Entry& b : Scatter(100, 2, 0.3f, 1.0f, true, 7)) {
                 b.id += 10000;
                 b.bounds.min.x += 1e6f;
                 b.bounds.max.x += 1e6f;
                 e.push_back(b);
             }
             return e;
         }},
        {"bounds that are not finite",
         [inf] {
             Entries e = Scatter(100, 5, 0.3f, 1.0f, true, 8);
             // Overlaps every other entry, the NaN box included.
             e.push_back(Box(5000, {-inf, -inf, -inf}, {inf, inf, inf}));
             e.push_back(Box(5001, {2, 0, -inf}, {2.5f, 0, 1}));
             e.push_back(Box(5002, {NAN, 0, 0}, {NAN, 0, 0}));
             return e;
         }},
    };
    host::BroadPhase grid;  // one grid for all: what a call leaves behind must not matter
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entries entries = c.make();
        EXPECT_EQ(Found(grid, entries), EveryPair(entries));
    }
}

TEST(BroadPhaseTest, PairKeyPutsTheLowerIdFirst) {
    // The lower id fills the upper 32 bits, so either argument order gives one key.
    EXPECT_EQ(host::BroadPhase::PairKey(3, 9), (std::uint64_t{3} << 32) | 9);
    EXPECT_EQ(host::BroadPhase::PairKey(9, 3), (std::uint64_t{3} << 32) | 9);
}

}  // namespace
