#include "displays/OvMonitorSendInputs.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvRealStageCanvases.h"
#include "programs/OvProgramItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/st_RenderRectInfo.h"

#include "interfaces/IOrvaneRenderTarget.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcSendInputs, "orvane.displays.send")

namespace {

// Signed distance of q from the line through a and b.
double distanceFromLine(const DPOINT &q, const DPOINT &a, const DPOINT &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length <= 0)
        return 0;
    return ((q.x - a.x) * dy - (q.y - a.y) * dx) / length;
}

// The real stage's canvases that show a program which is not being switched out.
QList<OvCanvasItem *> sendableCanvases()
{
    QList<OvCanvasItem *> canvases;
    for (OvCanvasItem *canvas : OvRealStageCanvases::shared()->programCanvases()) {
        const OvProgramItem *program = canvas ? canvas->program() : nullptr;
        // A canvas without a render target of the core has nothing to send.
        if (program && program->switchFlag() != st_RenderRectInfo::SwitchOut && canvas->coreTarget())
            canvases.append(canvas);
    }
    return canvases;
}

} // namespace

void OvMonitorSendInputs::append(IOrvaneRenderObject *object, const PointRect &source, const PointRect &target)
{
    objects.push_back(object);
    sources.push_back(source);
    targets.push_back(target);
}

OvMonitorSendInputs OvMonitorSendInputs::forWindow(IOrvaneRenderObject *window, int width, int height)
{
    OvMonitorSendInputs inputs;
    inputs.append(window, PointRect{}, OvPointRectGeometry::rectAt(0, 0, width, height));
    return inputs;
}

PointRect OvMonitorSendInputs::targetIn(const PointRect &output, const PointRect &screen, float sx, float sy)
{
    const DPOINT &topLeft = output.pt[0], &topRight = output.pt[1], &bottomLeft = output.pt[2];
    PointRect target{};
    for (int i = 0; i < 4; ++i) {
        const DPOINT &q = screen.pt[i];
        // Both distances grow towards the inside of the output's rectangle.
        const double x = distanceFromLine(q, topLeft, bottomLeft);
        const double y = -distanceFromLine(q, topLeft, topRight);
        target.pt[i] = DPOINT{x * double(sx), y * double(sy)};
    }
    return target;
}
OvMonitorSendInputs OvMonitorSendInputs::forStage(int width, int height)
{
    OvMonitorSendInputs inputs;
    for (OvCanvasItem *canvas : sendableCanvases()) {
        if (inputs.count() == maxInputs)
            break;
        inputs.append(canvas->coreTarget(), PointRect{}, OvPointRectGeometry::rectAt(0, 0, width, height));
    }
    return inputs;
}

OvMonitorSendInputs OvMonitorSendInputs::forCanvases(OvMonitorItem *output, int width, int height)
{
    OvMonitorSendInputs inputs;
    if (!output)
        return inputs;
    const PointRect area = output->getInfo().posInSrceenMangeDlg;
    float ow = 0, oh = 0;
    OvPointRectGeometry::sideLengths(area, ow, oh);
    // A mapping rectangle without area (a new record's) places nothing.
    if (!(ow > 0) || !(oh > 0))
        return inputs;
    const float sx = float(width) / ow, sy = float(height) / oh;
    const QList<OvCanvasItem *> canvases = sendableCanvases();
    QList<OvMonitorItem *> screens;
    OvMonitorManager::instance()->itemsOverlapping(output, screens, true);
    const int wanted = screens.size() * canvases.size();
    if (wanted > maxInputs)
        qCWarning(lcSendInputs) << "output" << output->getInfo().name << "would send" << wanted
                                << "inputs; the sender takes" << maxInputs << "and the rest are left out";
    for (OvMonitorItem *screen : qAsConst(screens)) {
        const PointRect target = targetIn(area, screen->getInfo().posInSrceenMangeDlg, sx, sy);
        for (OvCanvasItem *canvas : canvases) {
            if (inputs.count() == maxInputs)
                return inputs;
            inputs.append(canvas->coreTarget(), screen->getInfo().position, target);
        }
    }
    return inputs;
}
