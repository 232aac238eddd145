#include "envelope/OvRecordEnvelope.h"

#include "base64/OvBase64.h"

QByteArray OvRecordEnvelope::wrap(const QByteArray &payload)
{
    // One buffer sized for the text and the mark: no copy of the text.
    QByteArray envelope;
    envelope.reserve(int((payload.size() + 2) / 3 * 4) + 2);
    OvBase64::appendEncoded(payload.constData(), payload.size(), &envelope);
    envelope.append("<<", 2);
    return envelope;
}
