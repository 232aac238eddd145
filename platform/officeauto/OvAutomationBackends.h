#pragma once
// Makes the application object of an office program ("Word.Application",
// "PowerPoint.Application", "Excel.Application"). The LibreOffice back end
// answers unless OV_OFFICE_AUTOMATION_SCRIPT names a script, which the
// scripted back end plays instead (the runner's black-box tests run the real
// program without an office suite that way).
#include "officeauto/OvAutomationObject.h"

#include <QString>

class OvAutomationBackends
{
public:
    static constexpr const char *scriptVariable = "OV_OFFICE_AUTOMATION_SCRIPT";

    // Null when the program is unknown or its back end cannot start.
    static OvAutomationObject::Pointer createApplication(const QString &programId);
    // "PowerPoint.Application" for a live slide show (the script's, or
    // Impress on a private display); null with the reason.
    static OvAutomationObject::Pointer createShowApplication(QString *reason = nullptr);
};
