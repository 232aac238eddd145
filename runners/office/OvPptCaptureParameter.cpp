#include "office/OvPptCaptureParameter.h"

#include "office/OvOfficeMessage.h"

#include <QStringList>

OvPptCaptureParameter OvPptCaptureParameter::parse(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    const QStringList names = fields.value(0).split(QLatin1Char('|'));
    OvPptCaptureParameter parameter;
    parameter.memoryName = names.value(0);
    parameter.semaphoreName = names.value(1);
    parameter.startSlide = names.value(2).toInt();
    parameter.size = OvOfficeMessage::clampedSize(QSize(fields.value(1).toInt(), fields.value(2).toInt()));
    parameter.forceHook = fields.value(3).toInt() != 0;
    return parameter;
}
