#pragma once
// The clock times stations agree on at a lock-step point: the player
// clock's frame boundary two frame intervals ahead (the next one for a
// station not in step with others, which waits for no peer). Only stations
// that take part in the lock-step propose one (the station network has its
// core and this station is no control end); elsewhere the time is 0, at
// once.
// Main thread only.
#include <QtGlobal>

class OvNetPointer;

namespace OvLockStepTime {

// Whether this station takes part in agreed start times.
bool holds();
// This station's proposal: the frame boundary two frames ahead, or 0.
qint64 frameTimeAhead();
// Passes the point when `holds`, with this station's proposal, and answers
// the agreed time (this station's own after a time-out, or the next frame
// boundary when the point is inactive).
qint64 agree(OvNetPointer &pointer, int point, int timeoutMs);

} // namespace OvLockStepTime
