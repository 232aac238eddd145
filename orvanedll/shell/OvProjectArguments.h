#pragma once
// Opening the project that the command line names.
#include <QStringList>

// When the second argument (the first after the program) names a file whose
// suffix is "y4" in any case, posts bus message 1155 with the file's absolute
// path as local 8-bit text and answers true; otherwise answers false. An
// empty list means the program's own arguments.
bool openProjectFromArguments(const QStringList &arguments = QStringList());
