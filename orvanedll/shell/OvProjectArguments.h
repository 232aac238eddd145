#pragma once
// Opening the project that the command line names.
#include <QStringList>

class QWidget;

// When the second argument (the first after the program) names an existing
// file whose suffix is "y4" in any case, posts bus message 1155 with the
// file's absolute path (a QString) and answers true; otherwise answers false.
// An empty list means the program's own arguments.
bool openProjectFromArguments(const QStringList &arguments = QStringList());

enum class OvNamedProject {
    None,        // the arguments name no project file
    Requested,   // the project was asked to open (bus message 1155)
    Refused,     // it is missing or damaged; the error box was shown
};

// The same for arguments from outside the program (its command line, a second
// start's hand-over): the named project is checked first, and a missing or
// damaged one is reported in the error box over `parent` instead of opened.
OvNamedProject openCheckedProjectFromArguments(const QStringList &arguments, QWidget *parent);
