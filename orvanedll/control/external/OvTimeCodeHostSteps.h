#pragma once
// The time-code steps of external control's host entry (scene checks):
//   "tc-order"  "<pre-plan>@<moment>,..."  adds a sequence of the library's
//                            pre-plans by name at the moments
//                            ("HH:MM:SS:mmm") through the time-code commands
//                            and puts it in use, as the time-code panel
//                            does; "<name> entries=<n> in-use=<index>"
//   "save"                   saves the open project; "saved" or "not saved"
//   "station-role" "<role>"  answers this station's role with the value
//                            while no station network is installed (a
//                            stand-in for the station network); "role=<n>"
// and the time-code part of the state: "ltc=<open input or none>
// tc=<last LTC time with its offset> stage=<real stage play state>".
#include <QString>

namespace OvTimeCodeHostSteps {

QString state();
// Runs the step; false for a command that is not one of these.
bool run(const QByteArray &command, const QString &argument, QString *answer);

} // namespace OvTimeCodeHostSteps
