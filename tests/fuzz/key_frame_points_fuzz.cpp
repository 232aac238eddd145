// Fuzz target: the key-frame effects of a placed file as a project file or a
// peer's program pack brings them. With a first byte of 0 the rest is the
// data stream of one line's "points" (as its Base64 text); otherwise it is
// the stream form of a stored "timeEffect" pack that a file's time effect is
// made again from. Any bytes give lines in time order between their two
// sentinels with finite values, one item per known kind with one line per
// parameter, and "points" that load back to the same text.
#include "OvFuzzQt.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvEffectLine.h"
#include "timeline/OvTimeEffect.h"

#include "programs/OvProgramFileItem.h"

#include "datapack/OvDataPack.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void requireSound(const OvEffectLine &line)
{
    const QVector<OvEffectPoint> points = line.points();
    OvFuzz::require(points.size() >= 2);
    OvFuzz::require(points.first().time == -OvEffectLine::sentinelTime);
    OvFuzz::require(points.last().time == OvEffectLine::sentinelTime);
    for (int i = 0; i < points.size(); ++i) {
        OvFuzz::require(std::isfinite(points.at(i).value));
        OvFuzz::require(points.at(i).type == OvEffectPoint::Linear || points.at(i).type == OvEffectPoint::Smooth);
        if (i > 0)
            OvFuzz::require(points.at(i - 1).time <= points.at(i).time);
    }
    for (int time : {-1, 0, 500, 100000})
        OvFuzz::require(std::isfinite(line.valueAt(time)));
    // What a load stored is what the next load reads.
    OvEffectLine again(nullptr, 0, line.attribute(), 0);
    again.setPointsText(line.pointsText());
    OvFuzz::require(again.pointsText() == line.pointsText());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    if (data[0] == 0) {
        OvEffectLine line(nullptr, 0, {QStringLiteral("X"), QStringLiteral("%1"), 0, 0, 100, true}, 0);
        line.setPointsText(QString::fromLatin1(bytes.toBase64()));
        requireSound(line);
        return 0;
    }
    st_ProgramFileInfoStru record;
    record.guid = QStringLiteral("{00000000-0000-0000-0000-0000000f0221}");
    record.playMode = 1;
    record.playtime = 10000;
    OvProgramFileItem file(record);
    OvTimeEffect set(&file);
    set.restore(OvDataPack::fromByteArray(bytes));
    for (int kind : set.kinds()) {
        OvFuzz::require(isEffectKind(kind));
        const OvEffectItem *item = set.effectItem(kind);
        OvFuzz::require(item->lines().size() == effectKindRegistry().value(kind).attributes().size());
        OvFuzz::require(item->pack().childCount() >= item->lines().size());
        for (const OvEffectItem::LinePtr &line : item->lines())
            requireSound(*line);
        OvFuzz::require(set.valuesAt(kind, 2500).size() == item->lines().size());
    }
    return 0;
}
