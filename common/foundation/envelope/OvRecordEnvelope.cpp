#include "envelope/OvRecordEnvelope.h"

QByteArray OvRecordEnvelope::wrap(const QByteArray &payload)
{
    return payload.toBase64() + endMark();
}
