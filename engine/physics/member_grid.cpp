/*
 * Sorts the members into a flat x/z grid once, then answers each query from the one cell under the
 * point. _entries holds member indices grouped by cell, and _cellStart says where each group
 * begins. Nearest maps its point with the same CellX and CellZ that placed the members. The bounds
 * passed to it must be those the grid was built from, in the same order.
 */
#include "engine/physics/member_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

/// A member ending on a cell's edge does not reach into the next cell; every cell keeps the members
/// it truly overlaps, so a point finds the one that holds it.
constexpr float kReach = 1e-4f;

// Zero for a point inside the bounds, so a member holding the point wins. Squares order like
// distances and need no root.
float DistanceSquared(const Vector3& point, const MemberGrid::Bounds& bounds)
{
    const Vector3 nearest = glm::clamp(point, bounds.low, bounds.high);
    const Vector3 offset = nearest - point;
    return glm::dot(offset, offset);
}

} // namespace

MemberGrid::MemberGrid(std::span<const Bounds> members)
{
    // Leaves _cellStart empty. Nearest reads it unchecked, so it needs a grid built from at least
    // one member.
    if (members.empty())
    {
        return;
    }
    Vector3 low = members.front().low;
    Vector3 high = members.front().high;
    float smallestX = std::numeric_limits<float>::max();
    float smallestZ = std::numeric_limits<float>::max();
    for (const Bounds& member : members)
    {
        low = glm::min(low, member.low);
        high = glm::max(high, member.high);
        smallestX = std::min(smallestX, member.high.x - member.low.x);
        smallestZ = std::min(smallestZ, member.high.z - member.low.z);
    }
    _low = low;
    const float spanX = std::max(high.x - low.x, kReach);
    const float spanZ = std::max(high.z - low.z, kReach);
    // A 20 m span whose narrowest member is 1 m gets 20 cells; a 100 m span would want 100 and
    // gets 64.
    _countX = std::clamp(static_cast<int>(std::ceil(spanX / std::max(smallestX, kReach))), 1, kMaxCells);
    _countZ = std::clamp(static_cast<int>(std::ceil(spanZ / std::max(smallestZ, kReach))), 1, kMaxCells);
    _perCellX = static_cast<float>(_countX) / spanX;
    _perCellZ = static_cast<float>(_countZ) / spanZ;

    // Two passes: count the entries of every cell, then fill them in place.
    const auto cells = static_cast<size_t>(_countX * _countZ);
    _cellStart.assign(cells + 1, 0);
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<uint32_t> filled;
        if (pass == 1)
        {
            // Counts of 2, 0, 1 are stored as 0, 2, 0, 1 and add up to the starts 0, 2, 2, 3.
            for (size_t c = 0; c < cells; ++c)
            {
                _cellStart[c + 1] += _cellStart[c];
            }
            _entries.resize(_cellStart[cells]);
            // Separate write positions, so that _cellStart keeps the starts.
            filled.assign(_cellStart.begin(), _cellStart.end() - 1);
        }
        for (uint32_t m = 0; m < members.size(); ++m)
        {
            const Bounds& member = members[m];
            // With 1 m cells from 0, a member from 3 to 4 stays in cell 3, while its bare edge at
            // 4 would also land in cell 4. The quarter-width limit keeps the ends of a very thin
            // member in order, so it still gets a cell.
            const float insetX = std::min(kReach, 0.25f * (member.high.x - member.low.x));
            const float insetZ = std::min(kReach, 0.25f * (member.high.z - member.low.z));
            for (int z = CellZ(member.low.z + insetZ); z <= CellZ(member.high.z - insetZ); ++z)
            {
                for (int x = CellX(member.low.x + insetX); x <= CellX(member.high.x - insetX); ++x)
                {
                    const auto cell = static_cast<size_t>(z * _countX + x);
                    if (pass == 0)
                    {
                        ++_cellStart[cell + 1];
                    }
                    else
                    {
                        _entries[filled[cell]++] = m;
                    }
                }
            }
        }
    }
}

// Below the grid clamps to its first cell, so truncation serves where floor would (and costs no call).
int MemberGrid::CellX(float x) const
{
    // A point on the high edge computes _countX, one too many, and is pulled back to the last
    // cell.
    return std::min(static_cast<int>(std::max(0.0f, (x - _low.x) * _perCellX)), _countX - 1);
}

int MemberGrid::CellZ(float z) const
{
    return std::min(static_cast<int>(std::max(0.0f, (z - _low.z) * _perCellZ)), _countZ - 1);
}

uint32_t MemberGrid::Nearest(const Vector3& point, std::span<const Bounds> members) const
{
    const auto cell = static_cast<size_t>(CellZ(point.z) * _countX + CellX(point.x));
    if (_cellStart[cell + 1] - _cellStart[cell] == 1)
    {
        return _entries[_cellStart[cell]];
    }
    uint32_t nearest = 0;
    float nearestDistance = std::numeric_limits<float>::max();
    for (uint32_t i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i)
    {
        const float distance = DistanceSquared(point, members[_entries[i]]);
        // Strictly less, so a tie on a shared face goes to the lower index: the entries of a cell
        // ascend.
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = _entries[i];
        }
    }
    return nearest;
}

} // namespace engine::detail
