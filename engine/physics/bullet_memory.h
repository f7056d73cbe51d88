// Bullet's memory comes from lists of free blocks kept per size instead of from the C library each
// time: the broadphase entry of an object joining the world, the child list of a pair with a
// compound and the like are made and dropped all through play, and steady play should not allocate.
// Blocks are kept for reuse, never given back: the lists hold at most what Bullet used at its peak.
#pragma once

namespace engine::detail {

/// Routes Bullet's allocations through the lists, once; before Bullet allocates anything.
void UseBulletBlockLists();

} // namespace engine::detail
