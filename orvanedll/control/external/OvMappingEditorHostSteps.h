#pragma once
// The mapping editors' steps of external control's host entry (scene
// checks). Each opens its editor through the menu command, as the settings
// menu does, drives it inside its modal run and closes it with the frame:
//   "mapping-learn-midi" "<id>|<key text>|<ms>"  MIDI editor (2088): learn
//                on, the command's row selected, prints "EXTERNAL
//                learning-ready <id>", waits until the key cell reads the
//                text; "key=<cell text> file=<1 when the file exists>"
//   "mapping-learn-dmx"  the same with the DMX editor (2091)
//   "mapping-colour"     "<id>|<state>|<colour>"  MIDI editor: the colour
//                button of the LED state opens the colour choice, where the
//                swatch is clicked and OK pressed; "colour=<stored index>"
//   "mapping-copy-osc"   "<id>|<marker file>|<ms>"  OSC editor (2095): the
//                row selected and copied, then closed; prints "EXTERNAL
//                copied <address>" and waits (the clipboard is served
//                meanwhile) until the marker file exists; "address=<text>"
//   "mapping-unchanged"  "<menu id>": opens and closes the editor without a
//                change; "touched=<1 when its binding file changed>"
//   "mapping-shots"      "<folder>": pictures of the four dialogs
//                (midi.png, colours.png, dmx.png, osc.png) and the Tab
//                chain of each; "shots=<n> tab-missed=<names not reached>"
//   "midi-binding"       "<id>": the key text of the command's MIDI binding
#include <QByteArray>
#include <QString>

namespace OvMappingEditorHostSteps {

// Runs the step; false for a command that is not one of these.
bool run(const QByteArray &command, const QString &argument, QString *answer);

} // namespace OvMappingEditorHostSteps
