#include "stage/OvRenderEngineDefault.h"

#include "stage/OvStageLog.h"

#include "ovconfig/OvConfiger.h"

#include <QGuiApplication>

namespace {
const QString renderEngineKey = QStringLiteral("RenderEngine");
}

int OvRenderEngineDefault::choose(QString *whyNotGl)
{
    QString why;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        why = QStringLiteral("the program has no windows");
    else if (QGuiApplication::platformName() != QLatin1String("xcb"))
        why = QStringLiteral("the Qt platform \"%1\" has no X windows").arg(QGuiApplication::platformName());
    if (whyNotGl)
        *whyNotGl = why;
    return why.isEmpty() ? kGlPaint : kSoftwareDevice;
}

void OvRenderEngineDefault::registerIn(OvConfiger *settings)
{
    QString why;
    settings->registerItem(renderEngineKey, choose(&why));
    if (!settings->isStored(renderEngineKey) && !why.isEmpty())
        qCInfo(lcStage, "No render engine chosen and GlPaint cannot draw here (%s): using the software Direct3D device",
               qPrintable(why));
}
