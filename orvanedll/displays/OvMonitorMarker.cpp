#include "displays/OvMonitorMarker.h"

#include "displays/OvMarkScreen.h"
#include "displays/OvMonitorManager.h"
#include "datapack/OvDataPack.h"
#include "screen/OvScreenDetector.h"
#include "shell/OvSDNetwork.h"
#include "singleton/Instance.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMonitorMarker, "orvane.displays.marks")

OvMonitorMarker *OvMonitorMarker::instance()
{
    return Instance<OvMonitorMarker>::instance();
}

OvMonitorMarker::OvMonitorMarker()
{
    connect(OvScreenDetector::instance(), &OvScreenDetector::screenCountChanged, this,
            &OvMonitorMarker::screenCountChanged);
}

OvMonitorMarker::~OvMonitorMarker()
{
    deleteMarks();
}

void OvMonitorMarker::showMarks()
{
    if (isShowing())
        return;
    const QList<st_MonitorInfoStru> outputs = OvMonitorManager::instance()->localOutputInfos();
    for (int i = 0; i < outputs.size(); ++i) {
        const QRect r = outputs.at(i).sysrect;
        auto *mark = new OvMarkScreen;
        mark->setGeometry(r.right() - 495, r.bottom() - 341, markWidth, markHeight);
        mark->setIndex(i + 1);
        mark->setDetailVisible(true);
        mark->show();
        marks.append(mark);
    }
    tellDisplayStations(true);
}

void OvMonitorMarker::hideMarks()
{
    deleteMarks();
    tellDisplayStations(false);
}

void OvMonitorMarker::deleteMarks()
{
    qDeleteAll(marks);
    marks.clear();
}

void OvMonitorMarker::tellDisplayStations(bool show)
{
    OvSDNetwork *stations = OvSDNetwork::shared();
    if (!stations->hasCore() || stations->localRole() != 2)
        return;
    OvDataPack pack;
    pack.setValue(QStringLiteral("bShow"), show);
    stations->sendCommandTo(stations->connectionNames(16), showMarksMessage, pack);
}

void OvMonitorMarker::screenCountChanged(int)
{
    if (!isShowing())
        return;
    hideMarks();
    showMarks();
}

bool OvMonitorMarker::takeShowMessage(const OvDataPack &pack, const OvCMD::CommandOrigin &origin)
{
    if (!origin.proven || origin.role != 2) {
        qCWarning(lcMonitorMarker) << "output marks message from" << origin.address
                                   << "refused: only a master that proved the station secret switches them";
        return false;
    }
    if (pack.value(QStringLiteral("bShow")).toBool())
        showMarks();
    else
        hideMarks();
    return true;
}
