#pragma once
#include "host/physics/WorldShape.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace host {

// Finds the pairs of world bounds that overlap (touching counts), before the exact shape
// tests of the contact pass.
//
// The bounds are dropped into a uniform grid over x and z whose cells are about twice the
// average box, so only boxes that share a cell are compared. A pair that shares several
// cells is kept only in the cell holding the lowest corner (least x and z) of its overlap, so
// it comes out once. A box that would cover too many cells, or whose x or z bounds are not
// finite, stays out of the grid and is compared with every other box instead.
//
// The buffers are kept from call to call: once they have grown, a call allocates nothing.
class BroadPhase {
public:
    // A collider's world bounds under its id.
    struct Entry {
        Aabb bounds;
        std::uint32_t id;
    };

    // (lower id << 32) | higher id: the key the contact pass files a pair under.
    static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }

    // Replaces the contents of `pairs` with the key of every pair of entries whose bounds
    // overlap, in no particular order. Ids must be distinct.
    void FindPairs(const std::vector<Entry>& entries, std::vector<std::uint64_t>& pairs);

private:
    // The cells an entry of the grid covers, from (x0, z0) to (x1, z1) inclusive.
    struct CellRange {
        int x0, z0, x1, z1;
    };
    // An entry filed in a cell, with the column and row of its first cell.
    struct Filed {
        Aabb bounds;
        std::uint32_t id;
        std::uint16_t column, row;
    };

    void PlanGrid(const std::vector<Entry>& entries);
    int CellX(float x) const;
    int CellZ(float z) const;
    void FillCells(const std::vector<Entry>& entries);
    void PairWithinCells(std::vector<std::uint64_t>& pairs);
    void PairOversized(const std::vector<Entry>& entries, std::vector<std::uint64_t>& pairs) const;

    // The grid of this call.
    float originX_ = 0, originZ_ = 0;
    float inverseCell_ = 1;
    int columns_ = 0, rows_ = 0;  // along x, along z

    std::vector<CellRange> ranges_;            // by entry; x0 < 0 for an entry left out of the grid
    std::vector<std::size_t> oversized_;       // entries left out of the grid, by index
    std::vector<std::uint32_t> cellStart_;     // by cell (row-major along x), then one past the end
    std::vector<Filed> cellEntries_;           // the entries, cell after cell
    std::vector<std::uint64_t> found_;         // pairs as they are tested; only grows
};

}  // namespace host
