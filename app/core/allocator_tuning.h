#pragma once

// Makes the C library's allocator give large blocks back to the system as soon as they are freed.
//
// glibc serves a block of 128 kB or more with a mapping of its own, but each time such a block is
// freed it raises that limit to the block's size (up to 32 MB). After the first long answer, the
// next one's buffers, records and texts then come from the heap, where freed memory mostly stays
// resident: each visit of a screen with a long list left the client larger. A fixed limit keeps
// every large block a mapping of its own. Call it first thing in main(); elsewhere than glibc it
// does nothing.
void keepLargeBlocksMapped();
