// The media creation pages the media library panel asks for by class name.
#include "features/creation/OvAVPropertyDlg.h"
#include "features/creation/OvAddCaptureMediaDlg.h"
#include "features/creation/OvAddHttpMediaDlg.h"
#include "features/creation/OvAddSpoutWidget.h"
#include "features/creation/OvBoxBodySetter.h"
#include "features/creation/OvClockSettingDlg.h"
#include "features/creation/OvNDISenderDlg.h"
#include "features/creation/OvPositiveTime.h"
#include "features/creation/OvScreenCapatureWidget.h"
#include "features/creation/OvSubtitle.h"
#include "features/creation/OvWeatherDlg.h"

#include "shell/OvShellExtensions.h"

namespace CreationRegistrations {

template <class Body>
void registerBody(const char *className)
{
    OvShellExtensions::shared().registerContent(QLatin1String(className),
                                                [](QWidget *parent) { return new Body(parent); });
}

const bool creationBodiesRegistered = [] {
    registerBody<OvAddCaptureMediaDlg>("OvAddCaptureMediaDlg");
    registerBody<OvAddHttpMediaDlg>("OvAddHttpMediaDlg");
    registerBody<OvAddSpoutWidget>("OvAddSpoutWidget");
    registerBody<OvNDISenderDlg>("OvNDISenderDlg");
    registerBody<OvAVPropertyDlg>("OvAVPropertyDlg");
    registerBody<OvBoxBodySetter>("OvBoxBodySetter");
    registerBody<OvScreenCapatureWidget>("OvScreenCapatureWidget");
    registerBody<OvSubtitle>("OvSubtitle");
    registerBody<OvWeatherDlg>("OvWeatherDlg");
    registerBody<OvClockSettingDlg>("OvClockSettingDlg");
    // The opener tells the timer kind in the page's "mode" property.
    OvShellExtensions::shared().registerContent(QStringLiteral("OvPositiveTime"), [](QWidget *parent) {
        return new OvPositiveTime(OvPositiveTime::CountDown, parent);
    });
    return true;
}();

} // namespace CreationRegistrations
