#pragma once
// The capture input's open options, "key=value&key=value": a value holding
// "&", "=" or "%" would break the text apart, so those three are written as
// "%26", "%3D" and "%25", which the player core's capture input reads back.
#include <QPair>
#include <QString>
#include <QVector>

namespace OvCaptureOptionText {

QString encodedValue(const QString &value);
QString decodedValue(const QString &value);
QString joined(const QVector<QPair<QString, QString>> &options);

} // namespace OvCaptureOptionText
