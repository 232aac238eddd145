#include "officeauto/OvAutomationBackends.h"

#include "officeauto/OvLibreOfficeExcel.h"
#include "officeauto/OvLibreOfficePowerPoint.h"
#include "officeauto/OvLibreOfficeShow.h"
#include "officeauto/OvLibreOfficeWord.h"
#include "officeauto/OvScriptedAutomation.h"

OvAutomationObject::Pointer OvAutomationBackends::createApplication(const QString &programId)
{
    const QString script = qEnvironmentVariable(scriptVariable);
    if (!script.isEmpty())
        return OvScriptedAutomation::createApplication(script, programId);
    if (programId == QLatin1String("Word.Application"))
        return OvLibreOfficeWord::createApplication();
    if (programId == QLatin1String("PowerPoint.Application"))
        return OvLibreOfficePowerPoint::createApplication();
    if (programId == QLatin1String("Excel.Application"))
        return OvLibreOfficeExcel::createApplication();
    return nullptr;
}

OvAutomationObject::Pointer OvAutomationBackends::createShowApplication(QString *reason)
{
    const QString script = qEnvironmentVariable(scriptVariable);
    if (!script.isEmpty())
        return OvScriptedAutomation::createApplication(script, QStringLiteral("PowerPoint.Application"));
    return OvLibreOfficeShow::createApplication(reason);
}
