/*
 * Checks that a pool hands out its objects in the order they were added and starts over after the
 * last, by joining the names of successive takes into one string.
 */
#include "run/RoundRobinPool.hpp"

#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RoundRobinPool, GivesTheCopiesInTurnAndWraps) {
    struct Case {
        int copies;
        int takes;
        std::string order;  // names of the copies taken, in order
    };
    // An empty pool gives null, written as a dash, so two takes read "--".
    for (Case c : {Case{0, 2, "--"}, Case{1, 3, "000"}, Case{3, 7, "0120120"}}) {
        SCOPED_TRACE(c.copies);
        test::TestWorld w;
        game::RoundRobinPool pool;
        for (int i = 0; i < c.copies; ++i) pool.Add(w.Create(std::to_string(i)));
        std::string order;
        for (int i = 0; i < c.takes; ++i) {
            host::GameObject* go = pool.Next();
            order += go ? go->name() : "-";
        }
        EXPECT_EQ(order, c.order);
    }
}

}  // namespace
