#pragma once
// A dotted version number ("5.1.0.22789"). Parts are compared one by one from
// the left; a part that one side lacks reads as 0, so 1.2 equals 1.2.0.0 and
// 9.9 is newer than 1.0.0.0. Three numbers a.b.c are kept as a.b.0.c.
#include <QByteArray>
#include <QMap>
#include <QString>

class OvVersion
{
public:
    OvVersion() = default;
    explicit OvVersion(const QString &text);
    // 8-bit text in the local encoding.
    explicit OvVersion(const QByteArray &text);

    bool operator==(const OvVersion &other) const;
    bool operator!=(const OvVersion &other) const { return !(*this == other); }
    bool isNewerThan(const OvVersion &other) const;
    // The parts joined with "."; a three-number version prints all four.
    QString toString() const;

    int partCount() const { return count; }
    int part(int index) const { return parts.value(index, 0); }

private:
    QMap<int, int> parts;
    int count = 4;
};
