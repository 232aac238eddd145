#pragma once
// The version of a project file's data layout ("project_version"): numbers
// split at ".", compared as numbers. A version with more parts is newer
// (4.1.0 is newer than 4.1); equal versions have the same parts. A part that
// is no number reads as 0.
#include <QString>
#include <QVector>

class OvLayoutVersion
{
public:
    OvLayoutVersion() = default;
    explicit OvLayoutVersion(const QString &text);

    bool operator==(const OvLayoutVersion &other) const { return parts == other.parts; }
    bool isNewerThan(const OvLayoutVersion &other) const;
    QString toString() const;

private:
    QVector<int> parts;
};
