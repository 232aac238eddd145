#pragma once
// The steps of the settings scenes the test host runs (OvSettingsHostCommand):
// each works the product through its keys, pointer and dialogs as a person
// would, with the display's pointer and key tool, and answers what it saw.
#include <QString>

#include <functional>

class QWidget;

namespace OvSettingsHostSteps {

// Ctrl+L on the main window; "locked=<0|1>" once the lock took.
QString lockWithKey();
// Ctrl+L on a locked window, the wrong password typed with Return, then the
// right one: "error=<red line after the wrong one> locked=<0|1>".
QString unlockTyping(const QString &wrong, const QString &right);
// Saves a picture of the unlock prompt to the file and cancels it.
QString promptShot(const QString &file);
// In the open settings dialog: the users page, "新增用户" clicked, the name
// and password typed and the administrator right ticked, Ok in both
// dialogs. "users=<rows>" as the page showed them before the Ok.
QString addUserThroughPage(QWidget *settingsBody, const QString &name, const QString &password);
// Whether the main window is made and initialised ("ok"), else "waiting".
QString windowReady();
// Where the main window lies on its screen: "maximised=<0|1> onscreen=<0|1>
// fills=<0|1>" (wholly inside the available area; exactly that area).
QString windowPlace();
// Closes the main window once the answers are out: "closing".
QString closeWindow();
// On the display station: the page's context menu, its settings entry; once
// the dialog shows, `drive` runs inside it. Answers what drive answered.
QString withDisplayDialog(const std::function<QString(QWidget *body)> &drive);
// Alt+9 twice in the display dialog, then Cancel: "top=<after first>,<after
// second> windows=<before>/<after first>/<after second> output=<same window|
// a new window>", with the stacking of the simulated output windows and the
// main window read from the X server (top first) and whether the first
// output kept its native window.
QString altNineTwice(QWidget *body);
// Pictures of the display dialog's pages (the file prefix gets -row<N>.png).
QString displayShots(QWidget *body, const QString &prefix);

} // namespace OvSettingsHostSteps
