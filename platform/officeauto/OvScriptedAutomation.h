#pragma once
// A back end that plays an object model written in a JSON script, for tests
// of the converters and of the runner program without an office suite. The
// script maps program ids to objects:
//   { "Word.Application": { "properties": {...}, "objects": {...},
//                           "calls": {...}, "blockMs": {...} } }
// "objects" maps a sub-object name to an object, or to an array answered by
// the first argument (1-based, as automation collections count; null entries
// stay null). An object with "nullForMs" answers as null until that long
// after it was first asked for. A property value {"picture": {"width": w,
// "height": h, "color": "#rrggbb"}} reads as PNG bytes of a transparent
// picture with a centred block of that colour; {"sequence": [values]}
// reads as the next value each time, the last one again once all were read. "blockMs" makes the named
// call or query sleep first. A call answered {"writeFiles": [names]} writes
// small JPEG files of those names into the folder its first argument names. Every call is appended to the file
// OV_OFFICE_AUTOMATION_LOG names, one "<object>.<name>" line each.
#include "officeauto/OvAutomationObject.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QString>

class OvScriptedAutomation : public OvAutomationObject
{
public:
    static constexpr const char *logVariable = "OV_OFFICE_AUTOMATION_LOG";

    OvScriptedAutomation(const QString &path, const QJsonObject &script);

    static Pointer createApplication(const QString &scriptFile, const QString &programId);
    static Pointer fromScript(const QJsonObject &script, const QString &path);

    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments = {}) override;
    QVariant dynamicCall(const QByteArray &name, const QVariantList &arguments = {}) override;
    QVariant property(const QByteArray &name) override;

private:
    void record(const QByteArray &name, const QVariantList &arguments) const;
    void blockFor(const QByteArray &name) const;

    QString path;
    QJsonObject script;
};
