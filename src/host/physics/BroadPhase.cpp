#include "host/physics/BroadPhase.hpp"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace host {

namespace {

// A cell's side against the average box's larger side on x and z. Larger cells compare
// more boxes that are apart; smaller ones put each box in more cells.
constexpr double kCellPerAverageBox = 2;
// At most this many cells for each box in the grid: bounds far apart grow the cells rather
// than the grid.
constexpr double kCellsPerBox = 4;
// A box covering more cells than this is compared with every box instead.
constexpr int kMaxCellsPerBox = 16;
// Columns and rows are filed in 16 bits.
constexpr double kMaxColumns = 65535;

// Sizes a buffer, growing it with room to spare: sizes that wander a little from call to
// call soon stop allocating.
template <typename T>
void Fit(std::vector<T>& buffer, std::size_t size) {
    if (size > buffer.capacity()) buffer.reserve(2 * size);
    buffer.resize(size);
}

// One test for all six sides: which of them fails is a coin toss. Bounds that are not
// numbers are never apart.
bool Apart(const Aabb& a, const Aabb& b) {
    return (b.max.x < a.min.x) | (b.min.x > a.max.x) | (b.max.y < a.min.y) | (b.min.y > a.max.y) |
           (b.max.z < a.min.z) | (b.min.z > a.max.z);
}

// Whether a box can be placed in the grid: finite on x and z, and not inside out.
inline bool Placeable(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.z) && std::isfinite(b.max.z) &&
           b.min.x <= b.max.x && b.min.z <= b.max.z;
}

// The cell along one axis: never decreasing in v, so a box's cells always hold the cell of
// any point of it, however the arithmetic rounds.
int CellAlong(float v, float origin, float inverseCell, int count) {
    float c = (v - origin) * inverseCell;
    if (!(c > 0)) return 0;
    if (c >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int>(c);
}

}  // namespace

int BroadPhase::CellX(float x) const { return CellAlong(x, originX_, inverseCell_, columns_); }
int BroadPhase::CellZ(float z) const { return CellAlong(z, originZ_, inverseCell_, rows_); }

void BroadPhase::FindPairs(const std::vector<Entry>& entries, std::vector<std::uint64_t>& pairs) {
    pairs.clear();
    PlanGrid(entries);
    FillCells(entries);
    PairWithinCells(pairs);
    PairOversized(entries, pairs);
}

// Sizes the grid to the boxes that can be placed in it.
void BroadPhase::PlanGrid(const std::vector<Entry>& entries) {
    double minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
    double extentSum = 0;
    std::size_t placeable = 0;
    for (const Entry& e : entries) {
        const Aabb& b = e.bounds;
        if (!Placeable(b)) continue;
        minX = std::min(minX, static_cast<double>(b.min.x));
        minZ = std::min(minZ, static_cast<double>(b.min.z));
        maxX = std::max(maxX, static_cast<double>(b.max.x));
        maxZ = std::max(maxZ, static_cast<double>(b.max.z));
        extentSum += std::max(static_cast<double>(b.max.x) - b.min.x, static_cast<double>(b.max.z) - b.min.z);
        ++placeable;
    }
    if (placeable == 0) {
        columns_ = rows_ = 0;
        return;
    }
    double cell = kCellPerAverageBox * extentSum / static_cast<double>(placeable);
    if (!(cell > 0)) cell = 1;  // every box a point: any size does
    const double maxCells = std::max(kCellsPerBox * static_cast<double>(placeable), 16.0);
    double columns, rows;
    for (;;) {
        columns = std::floor((maxX - minX) / cell) + 1;
        rows = std::floor((maxZ - minZ) / cell) + 1;
        if (columns * rows <= maxCells && columns <= kMaxColumns && rows <= kMaxColumns) break;
        cell *= 2;
    }
    originX_ = static_cast<float>(minX);
    originZ_ = static_cast<float>(minZ);
    inverseCell_ = static_cast<float>(1 / cell);
    columns_ = static_cast<int>(columns);
    rows_ = static_cast<int>(rows);
}

// Files a copy of every placed entry in each cell it covers, cell after cell (a counting sort).
void BroadPhase::FillCells(const std::vector<Entry>& entries) {
    const std::size_t n = entries.size();
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    Fit(ranges_, n);
    oversized_.clear();
    Fit(cellStart_, cells + 1);
    std::fill(cellStart_.begin(), cellStart_.end(), 0);
    std::size_t filed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Aabb& b = entries[i].bounds;
        CellRange& r = ranges_[i];
        if (cells == 0 || !Placeable(b)) {
            r.x0 = -1;
            oversized_.push_back(i);
            continue;
        }
        // A local copy: the counts below could otherwise alias the range as the compiler sees it.
        const CellRange cover{CellX(b.min.x), CellZ(b.min.z), CellX(b.max.x), CellZ(b.max.z)};
        const int covered = (cover.x1 - cover.x0 + 1) * (cover.z1 - cover.z0 + 1);
        if (covered > kMaxCellsPerBox) {
            r.x0 = -1;
            oversized_.push_back(i);
            continue;
        }
        r = cover;
        std::uint32_t* count = cellStart_.data();
        if (cover.x1 - cover.x0 <= 1 && cover.z1 - cover.z0 <= 1) {
            // Most boxes: up to two by two cells, counted without a loop whose length the
            // processor would guess wrong. A second column or row that is not there adds 0.
            const int first = cover.z0 * columns_ + cover.x0;
            const int right = cover.x1 - cover.x0, below = (cover.z1 - cover.z0) * columns_;
            ++count[first];
            count[first + right] += right;
            count[first + below] += below != 0;
            count[first + below + right] += right & (below != 0);
        } else {
            for (int z = cover.z0; z <= cover.z1; ++z)
                for (int x = cover.x0; x <= cover.x1; ++x) ++count[z * columns_ + x];
        }
        filed += static_cast<std::size_t>(covered);
    }
    // Each cell's count becomes the end of its run; filing then counts each run back down to
    // its start, and the run of cell c ends where the run of c + 1 starts.
    std::uint32_t end = 0;
    for (std::size_t c = 0; c < cells; ++c) {
        end += cellStart_[c];
        cellStart_[c] = end;
    }
    cellStart_[cells] = end;
    Fit(cellEntries_, filed);
    std::uint32_t* start = cellStart_.data();
    Filed* out = cellEntries_.data();
    for (std::size_t i = 0; i < n; ++i) {
        const CellRange r = ranges_[i];
        if (r.x0 < 0) continue;
        // Field by field, straight from the entry: a whole record built first and copied
        // would be read back before the processor has finished writing it.
        const Entry& e = entries[i];
        auto file = [&](std::uint32_t at) {
            Filed& f = out[at];
            f.bounds = e.bounds;
            f.id = e.id;
            f.column = static_cast<std::uint16_t>(r.x0);
            f.row = static_cast<std::uint16_t>(r.z0);
        };
        if (r.x1 - r.x0 <= 1 && r.z1 - r.z0 <= 1) {
            // As above: a cell that is not there is the first one again, whose slot then
            // receives the same entry a second time.
            const int first = r.z0 * columns_ + r.x0;
            const int right = r.x1 - r.x0, below = (r.z1 - r.z0) * columns_;
            const std::uint32_t two = static_cast<std::uint32_t>(right), three = below != 0, four = two & three;
            file(--start[first]);
            file(start[first + right] -= two);
            file(start[first + below] -= three);
            file(start[first + below + right] -= four);
        } else {
            for (int z = r.z0; z <= r.z1; ++z)
                for (int x = r.x0; x <= r.x1; ++x) file(--start[z * columns_ + x]);
        }
    }
}

void BroadPhase::PairWithinCells(std::vector<std::uint64_t>& pairs) {
    // The inner loop stores the key of every pair it tests and keeps it by moving on, without
    // a branch the processor would guess wrong: found_ has room for one more key per box
    // still to be tested against.
    std::uint64_t* found = found_.data();
    std::size_t count = 0;
    const Filed* filed = cellEntries_.data();
    for (int z = 0; z < rows_; ++z) {
        for (int x = 0; x < columns_; ++x) {
            const std::size_t c = static_cast<std::size_t>(z * columns_ + x);
            const std::uint32_t begin = cellStart_[c], end = cellStart_[c + 1];
            for (std::uint32_t i = begin; i + 1 < end; ++i) {
                if (found_.size() < count + (end - i)) {
                    Fit(found_, count + (end - i));
                    found = found_.data();
                }
                const Filed a = filed[i];
#ifdef __SSE2__
                // Apart on all six sides at once: lanes x, y and z of each corner (the fourth
                // lane, the next field, is left out). A comparison with a NaN is false, as above.
                const __m128 aMin = _mm_loadu_ps(&a.bounds.min.x), aMax = _mm_loadu_ps(&a.bounds.max.x);
#endif
                for (std::uint32_t j = i + 1; j < end; ++j) {
                    const Filed& b = filed[j];
#ifdef __SSE2__
                    const __m128 below = _mm_cmplt_ps(_mm_loadu_ps(&b.bounds.max.x), aMin);
                    const __m128 above = _mm_cmpgt_ps(_mm_loadu_ps(&b.bounds.min.x), aMax);
                    const bool apart = (_mm_movemask_ps(_mm_or_ps(below, above)) & 0x7) != 0;
#else
                    const bool apart = Apart(a.bounds, b.bounds);
#endif
                    // The overlap's lowest corner is in every cell both cover, in the column
                    // and row where the later-starting box starts; only that cell keeps the pair.
                    const bool keep = !apart & (std::max(a.column, b.column) == x) & (std::max(a.row, b.row) == z);
                    found[count] = PairKey(a.id, b.id);
                    count += keep;
                }
            }
        }
    }
    pairs.insert(pairs.end(), found, found + count);
}

// Each entry left out of the grid against every other entry, a pair of two such once.
void BroadPhase::PairOversized(const std::vector<Entry>& entries, std::vector<std::uint64_t>& pairs) const {
    const std::size_t n = entries.size();
    for (std::size_t i : oversized_) {
        const Entry& a = entries[i];
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || (ranges_[j].x0 < 0 && j < i)) continue;
            const Entry& b = entries[j];
            if (!Apart(a.bounds, b.bounds)) pairs.push_back(PairKey(a.id, b.id));
        }
    }
}

}  // namespace host
