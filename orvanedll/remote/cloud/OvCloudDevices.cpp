#include "remote/cloud/OvCloudDevices.h"

#include "library/OvMediaKinds.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include <QJsonObject>

#include <tuple>

const QString OvCloudDevices::realStageId = QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}");

OvProgramItem *OvCloudDevices::outputProgram()
{
    OvStageManager *stages = OvStageManager::instance();
    OvStageItem *stage = stages ? stages->stage(realStageId) : nullptr;
    return stage ? stage->currentProgram() : nullptr;
}

bool OvCloudDevices::sitsAt(OvProgramFileItem *file, const Rect &rect, bool picturesOnly)
{
    OvRenderRectBase *render = file ? file->renderRect() : nullptr;
    if (!render || file->isLocked())
        return false;
    if (picturesOnly && !OvMediaKinds::typeHasTrait1(int(file->mediaType())))
        return false;
    const PointRect corners = render->dstRect();
    float top = 0, left = 0;
    OvPointRectGeometry::sideLengths(corners, top, left);
    float radians = 0;
    OvPointRectGeometry::rectAngle(corners, radians);
    return corners.pt[0].x == rect.x && corners.pt[0].y == rect.y && top == float(rect.width)
           && left == float(rect.height) && radians == 0.0f;
}

QList<OvProgramFileItem *> OvCloudDevices::filesAt(OvProgramItem *program, const Rect &rect, bool picturesOnly)
{
    if (!program)
        return {};
    return program->getFiles([&](OvProgramFileItem *file) { return sitsAt(file, rect, picturesOnly); });
}

OvProgramFileItem *OvCloudDevices::topmost(OvProgramItem *program, const QList<OvProgramFileItem *> &files)
{
    OvProgramFileItem *found = nullptr;
    int highest = -1;
    for (OvProgramFileItem *file : files) {
        const int index = program->getFileIndexInProgram(file);
        if (!found || index > highest) {
            found = file;
            highest = index;
        }
    }
    return found;
}

QJsonArray OvCloudDevices::devices(OvProgramItem *program, bool withState)
{
    QJsonArray listed;
    if (!program)
        return listed;
    const QList<OvProgramFileItem *> files = program->getFiles([](OvProgramFileItem *file) {
        return OvMediaKinds::typeHasTrait1(int(file->mediaType())) && !file->isLocked();
    });
    QList<std::tuple<int, int, int, int>> seen;
    for (int index = files.size() - 1; index >= 0; --index) {
        OvProgramFileItem *file = files.at(index);
        OvRenderRectBase *render = file->renderRect();
        if (!render)
            continue;
        const PointRect corners = render->dstRect();
        float width = 0, height = 0;
        OvPointRectGeometry::sideLengths(corners, width, height);
        const int x = int(corners.pt[0].x);
        const int y = int(corners.pt[0].y);
        const auto key = std::make_tuple(x, y, int(width), int(height));
        if (seen.contains(key))
            continue;
        seen.append(key);
        QJsonObject device{{QStringLiteral("x"), x}, {QStringLiteral("y"), y},
                           {QStringLiteral("width"), double(width)}, {QStringLiteral("height"), double(height)}};
        if (withState)
            device.insert(QStringLiteral("state"), file->playState() == playingState ? 7 : 3);
        listed.append(device);
    }
    return listed;
}
