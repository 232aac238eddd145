#pragma once
// The MIDI steps of external control's host entry (scene checks):
//   "bind-midi"  "<id>|<type>/<channel>/<key>" binds the command to the MIDI
//                            key (type 0 note, 1 controller; channel 0 omni)
//                            and saves the MIDI bindings file, as the
//                            mapping editor does when it closes; "saved" or
//                            "not saved"
//   "preplan-tc" "<pre-plan>|<offset ms>" switches the named pre-plan's
//                            time-code output on with the offset, as its
//                            property page does; "sends" or "no such pre-plan"
// and the MIDI part of the state: "midi-in=<input names> midi-out=<open
// output names> loop=<loop-back outputs> mtc=<1 while time code is sent>",
// names joined by ";".
#include <QString>

namespace OvMidiHostSteps {

QString state();
// Runs the step; false for a command that is not one of these.
bool run(const QByteArray &command, const QString &argument, QString *answer);

} // namespace OvMidiHostSteps
