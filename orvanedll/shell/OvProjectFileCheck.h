#pragma once
// The check a project path from outside (the command line, a second start's
// hand-over) passes before the project is asked to open: the file must exist
// and be a whole project document, an XML document whose root element is
// "Project". A missing or damaged file is reported to the operator in the
// program's framed message box and is not opened.
#include <QString>

class QIODevice;
class QWidget;

class OvProjectFileCheck
{
public:
    enum Result { Usable, Missing, Damaged };

    // `detail` receives the reason of a Missing or Damaged result.
    static Result check(const QString &path, QString *detail = nullptr);
    // The document part of the check, on an open device: Usable or Damaged.
    static Result checkDocument(QIODevice *device, QString *detail = nullptr);
    // Checks the file; for a missing or damaged one logs the reason, shows
    // the error box over `parent` and answers false.
    static bool confirmUsable(const QString &path, QWidget *parent);
};
