// The mapping editors' menu commands: the MIDI (2088) and OSC (2095)
// editors enter theirs when the application object is ready, the DMX
// editor (2091) when the main window initialises.
#include "control/external/OvDmxKeyEditWidget.h"
#include "control/external/OvMidiKeyEditWidget.h"
#include "control/external/OvOscKeyEditWidget.h"

#include "shell/OvStartupHooks.h"

#include "menus/OvMenuCommandTable.h"

namespace {
const bool midiMappingHook = applicationReadyHooks().add(OvApplicationReady::MidiMapping, [] {
    registerMenuCommand(2088, &OvMidiKeyEditWidget::showDialog);
});
const bool oscMappingHook = applicationReadyHooks().add(OvApplicationReady::OscMapping, [] {
    registerMenuCommand(2095, &showOscMappingDialog);
});
const bool dmxMappingHook = windowInitHooks().add(OvWindowInit::DmxMapping, [] {
    registerMenuCommand(2091, &OvDmxKeyEditWidget::showDialog);
});
} // namespace
