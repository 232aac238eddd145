#pragma once
// Slot stubs of the player object and of the player core's media objects:
// every slot answers E_NOTIMPL until a test's subclass overrides it.
// Reference counting and the slots the media items use are the subclasses'
// (RecordingPlayer.h).
#include "support/OvStubMediaSlots.h"
#include "support/OvStubPlayerSlots.h"

namespace MediaTest {

using StubPlayerSlots = OvTest::StubPlayerSlots;
using StubFileSlots = OvTest::StubFileSlots<>;
using StubPlaylistSlots = OvTest::StubPlaylistSlots<>;

} // namespace MediaTest
