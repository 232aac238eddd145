#pragma once
// The time-code panel's steps of external control's host entry (scene
// checks), on the panel the work page made:
//   "tc-panel"             what it shows: "pages=<n> current=<index>
//                          in-use=<index> type=<MTC|LTC|TC> tc=<time>" and
//                          per page " [<title> rows=<n> playing=<row or -1>]";
//                          "no panel" on a station without it
//   "tc-check" "<index>"   clicks that page's check box (an index of -1
//                          clicks the checked one off); answers as "tc-panel"
//   "tc-wait"  "<text>|<ms>"  waits until "tc-panel" holds the text, at most
//                          that long; answers as "tc-panel"
//   "tc-reopen"            saves the project, closes it and opens it again;
//                          "closed: <as tc-panel> opened: <as tc-panel>"
//   "tc-shot"  "<file>"    saves a picture of the screen; "saved" or
//                          "not saved"
#include <QString>

namespace OvTimecodePanelHostSteps {

// Runs the step; false for a command that is not one of these.
bool run(const QByteArray &command, const QString &argument, QString *answer);

} // namespace OvTimecodePanelHostSteps
