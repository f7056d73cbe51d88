/*
 * Grows boxes into larger ones by joining neighbours that share a whole face. Every input box
 * starts as a run of its own; one pass per axis sorts the runs so that candidates become
 * neighbours and joins them in a single sweep. The runs carry the indices of their input boxes
 * along, and at the end these are flattened into one order list that the merged boxes point into
 * by range.
 */
#include "engine/physics/box_merge.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine::detail {
namespace {

// A box grown so far, with the indices of the input boxes it covers.
struct Run
{
    Vector3 low;
    Vector3 high;
    uint32_t group;
    std::vector<uint32_t> members;
};

bool Near(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

/// Joins the runs that touch face to face along one axis and match on the other two.
void MergeAlong(std::vector<Run>& runs, int axis, float tolerance)
{
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    // Sorting by rounded keys puts every pair that can merge next to each other.
    const float step = std::max(tolerance * 4.0f, 1e-6f);
    // Whole-number keys give std::sort the consistent order it needs; a direct "within tolerance"
    // comparison would not, since a near b and b near c does not make a near c.
    auto key = [step](float value) { return std::llround(value / step); };
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        // The position along the merge axis comes last, so boxes with the same cross-section stand
        // in ascending order and the sweep has to look at the latest run alone.
        const auto ka = std::make_tuple(a.group, key(a.low[u]), key(a.high[u]), key(a.low[v]), key(a.high[v]),
                                        a.low[axis]);
        const auto kb = std::make_tuple(b.group, key(b.low[u]), key(b.high[u]), key(b.low[v]), key(b.high[v]),
                                        b.low[axis]);
        return ka < kb;
    });
    std::vector<Run> merged;
    merged.reserve(runs.size());
    for (Run& run : runs)
    {
        if (!merged.empty())
        {
            Run& last = merged.back();
            // The keys decide the order and nothing more; the join itself is tested on the real
            // coordinates.
            const bool sameCross = last.group == run.group && Near(last.low[u], run.low[u], tolerance) &&
                                   Near(last.high[u], run.high[u], tolerance) &&
                                   Near(last.low[v], run.low[v], tolerance) &&
                                   Near(last.high[v], run.high[v], tolerance);
            if (sameCross && Near(last.high[axis], run.low[axis], tolerance))
            {
                // Moving the far face lets a row keep growing: 0..1 and 1..2 become 0..2, which
                // the next box starting at 2 can join.
                last.high[axis] = run.high[axis];
                last.members.insert(last.members.end(), run.members.begin(), run.members.end());
                continue;
            }
        }
        merged.push_back(std::move(run));
    }
    runs = std::move(merged);
}

} // namespace

MergeResult MergeFlushBoxes(std::span<const MergeBox> boxes, float tolerance)
{
    std::vector<Run> runs;
    runs.reserve(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        runs.push_back({boxes[i].low, boxes[i].high, boxes[i].group, {static_cast<uint32_t>(i)}});
    }
    // Floors are flat: rows along x first, then rows into slabs along z, then layers along y.
    for (int axis : {0, 2, 1})
    {
        // Four bricks in a 2 by 2 floor become two rows along x and then one slab along z.
        MergeAlong(runs, axis, tolerance);
    }
    MergeResult result;
    result.boxes.reserve(runs.size());
    result.order.reserve(boxes.size());
    for (const Run& run : runs)
    {
        // The size of order is the start of this box's range, so it must be read before the
        // members are appended.
        result.boxes.push_back({run.low, run.high, static_cast<uint32_t>(result.order.size()),
                                static_cast<uint32_t>(run.members.size())});
        result.order.insert(result.order.end(), run.members.begin(), run.members.end());
    }
    return result;
}

} // namespace engine::detail
