// Fuzz target: the "timeline_points" clipboard of copied key points, which
// any process can put on the system clipboard. Whatever its bytes, the read
// ends, every record it keeps names a kind that exists and a line that
// kind has, no record holds more points than the bytes could carry, every
// kept value is finite, and writing the kept records and reading them
// again gives the same records.
#include "timeline/OvTimePointsClipboard.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>

#include <cmath>

namespace {
// Kinds 0..25 with 1 to 3 lines, as a registry of kinds might have them.
int linesOf(int kind) { return kind % 3 + 1; }

bool sameRecords(const QList<OvTimePointsClipboard::Record> &a, const QList<OvTimePointsClipboard::Record> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].index != b[i].index || a[i].points.size() != b[i].points.size())
            return false;
        for (int j = 0; j < a[i].points.size(); ++j) {
            const auto &p = a[i].points[j];
            const auto &q = b[i].points[j];
            if (p.time != q.time || p.value != q.value || p.type != q.type)
                return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QStringList skipped;
    const QList<OvTimePointsClipboard::Record> records = OvTimePointsClipboard::read(bytes, linesOf, &skipped);
    qint64 points = 0;
    for (const OvTimePointsClipboard::Record &record : records) {
        OvFuzz::require(record.kind >= 0 && record.kind <= OvTimePointsClipboard::lastKind);
        OvFuzz::require(record.index >= 0 && record.index < linesOf(record.kind));
        for (const OvTimePointsClipboard::Point &point : record.points)
            OvFuzz::require(std::isfinite(point.value));
        points += record.points.size();
    }
    OvFuzz::require(points * OvTimePointsClipboard::pointBytes <= qint64(size));
    const QList<OvTimePointsClipboard::Record> again =
        OvTimePointsClipboard::read(OvTimePointsClipboard::write(records), linesOf, nullptr);
    OvFuzz::require(sameRecords(records, again));
    return 0;
}
