#pragma once
// Making the shared frame memory a runner hands its pictures through.
//
// A segment whose processes all died (a runner and its reader killed
// together) stays in the system under its key. Qt's System V keys are made
// from 16 bits of a key file's inode, so such a leftover can also stand
// under the key of an unrelated segment made later. A runner that simply
// attached to what it found then got a segment of another size, or the
// leftover pictures of another item.
#include <QSharedMemory>

namespace OvSharedSegment {

// Creates `memory`'s segment of `bytes`. A segment already standing under
// its key is taken over when some process still has it attached (a reader
// waiting for a restarted runner), and removed and made anew when no
// process has (a leftover). False with `memory`'s error otherwise.
bool createOrTakeOver(QSharedMemory &memory, int bytes);

// Processes attached to the segment standing under `memory`'s key, -1 when
// none stands there.
int attachedProcesses(const QSharedMemory &memory);

// The System V id of the segment standing under `memory`'s key (what
// another process, such as the X server, attaches to), -1 when none does.
int systemId(const QSharedMemory &memory);

} // namespace OvSharedSegment
