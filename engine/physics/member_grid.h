// Inside of the physics layer: finds which of a merged box's colliders holds a point, in constant
// time. The colliders tile the box; a flat grid over its x and z extent lists, per cell, the
// colliders that reach into it, so a contact on a floor of 400 merged bricks looks at one or two.
#pragma once

#include "engine/math/math_types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::detail {

class MemberGrid
{
public:
    struct Bounds
    {
        Vector3 low{0.0f};
        Vector3 high{0.0f};
    };

    MemberGrid() = default;
    /// Cells about the size of the smallest member, at most kMaxCells a side.
    explicit MemberGrid(std::span<const Bounds> members);

    /// Index of the member nearest to the point (in the members' frame).
    uint32_t Nearest(const Vector3& point, std::span<const Bounds> members) const;

    static constexpr int kMaxCells = 64;

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    Vector3 _low{0.0f};
    /// Cells per unit of x and z.
    float _perCellX = 1.0f;
    float _perCellZ = 1.0f;
    int _countX = 1;
    int _countZ = 1;
    /// Cell c lists _entries[_cellStart[c], _cellStart[c + 1]).
    std::vector<uint32_t> _cellStart;
    std::vector<uint32_t> _entries;
};

} // namespace engine::detail
