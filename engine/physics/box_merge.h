// Inside of the physics layer: merges flush axis-aligned boxes into as few larger boxes as cover
// exactly the same space. Only boxes of one group (the caller's key: layer, tag, material) merge,
// and only where two boxes share a whole face, so the result is a set of boxes whose union is the
// union of the inputs. Used to turn a compound's brick floor into a handful of Bullet shapes.
#pragma once

#include "engine/math/math_types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::detail {

struct MergeBox
{
    Vector3 low{0.0f};
    Vector3 high{0.0f};
    uint32_t group = 0;
};

struct MergedBox
{
    Vector3 low{0.0f};
    Vector3 high{0.0f};
    /// The input boxes it covers: order[first, first + count).
    uint32_t first = 0;
    uint32_t count = 0;
};

struct MergeResult
{
    std::vector<MergedBox> boxes;
    /// Indices of the input boxes, grouped by the merged box that covers them.
    std::vector<uint32_t> order;
};

/// Merges along x, then z, then y; faces within tolerance (world units) count as flush.
MergeResult MergeFlushBoxes(std::span<const MergeBox> boxes, float tolerance = 1e-4f);

} // namespace engine::detail
