// Fuzz target: the cabinet test pattern's record and the screen capture's
// region text, as a project file or a peer station hands them over. The
// first byte picks the input: 0 a data pack in stream form read as a
// cabinet record (its brush is a Qt data stream inside it), 1 the brush's
// stored text alone, 2 a region text. Whatever is read stays within what
// the drawing and the capture can take. OV_FUZZ_WRITE_SEEDS writes the seeds.
#include "media/OvRecordText.h"
#include "media/st_BoxBodyMediaStru.h"
#include "media/st_ScreenShotMediaStru.h"

#include "datapack/OvDataPack.h"

#include "OvFuzzQt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkCabinet(const st_BoxBodyMediaStru &record)
{
    using R = st_BoxBodyMediaStru;
    OvFuzz::require(record.boxWidth >= R::minSide && record.boxWidth <= R::maxSide);
    OvFuzz::require(record.boxHeight >= R::minSide && record.boxHeight <= R::maxSide);
    OvFuzz::require(record.boxRow >= 1 && record.boxRow <= R::maxCabinets);
    OvFuzz::require(record.boxCol >= 1 && record.boxCol <= R::maxCabinets);
    const Qt::BrushStyle style = record.brush.style();
    OvFuzz::require(style == Qt::NoBrush || style == Qt::SolidPattern || style == Qt::LinearGradientPattern);
}

void readCabinet(const QByteArray &bytes)
{
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return;
    st_BoxBodyMediaStru record;
    record.unpack(pack);
    checkCabinet(record);
    OvDataPack written;
    record.pack(written);
    st_BoxBodyMediaStru again;
    again.unpack(written);
    OvFuzz::require(again.boxRow == record.boxRow && again.boxWidth == record.boxWidth);
}

void readBrushText(const QByteArray &bytes)
{
    OvDataPack pack;
    st_BoxBodyMediaStru().pack(pack);
    pack.setValue(QStringLiteral("brush"), QString::fromLatin1(bytes));
    st_BoxBodyMediaStru record;
    record.unpack(pack);
    checkCabinet(record);
}

void readRegion(const QByteArray &bytes)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("capatureRegion"), QString::fromUtf8(bytes));
    st_ScreenShotMediaStru record;
    record.unpack(pack);
    OvFuzz::require(record.x2 >= record.x1 && record.y2 >= record.y1);
    OvFuzz::require(qint64(record.x2) - record.x1 <= (qint64(1) << 21));
}

using OvFuzz::writeSeed;

void writeSeeds(const QString &folderPath)
{
    QDir().mkpath(folderPath);
    OvDataPack defaults;
    st_BoxBodyMediaStru().pack(defaults);
    writeSeed(folderPath, "seed-cabinet-defaults", 0, OvDataPack::toByteArray(defaults));
    st_BoxBodyMediaStru changed;
    changed.boxRow = 0;
    changed.boxCol = 100000;
    changed.boxWidth = 15360;
    changed.fillMode = 2;
    QLinearGradient gradient(QPointF(10, 20), QPointF(300, 400));
    gradient.setStops({{0, Qt::red}, {0.25, Qt::green}, {1, Qt::blue}});
    changed.brush = QBrush(gradient);
    changed.colorBar = QStringLiteral(",#102030,,nonsense");
    OvDataPack stops;
    changed.pack(stops);
    writeSeed(folderPath, "seed-cabinet-gradient-no-rows", 0, OvDataPack::toByteArray(stops));
    writeSeed(folderPath, "seed-brush-linear", 1, OvRecordText::brushToText(QBrush(gradient)).toLatin1());
    writeSeed(folderPath, "seed-brush-radial", 1,
              OvRecordText::brushToText(QBrush(QRadialGradient(50, 50, 20))).toLatin1());
    writeSeed(folderPath, "seed-region", 2, QByteArray("100,50,500,350"));
    writeSeed(folderPath, "seed-region-short", 2, QByteArray("1,2,3"));
    writeSeed(folderPath, "seed-region-word", 2, QByteArray("a,2,3,4"));
    writeSeed(folderPath, "seed-region-inverted", 2, QByteArray("10,10,5,5"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Brushes hold colours and gradients: a GUI application reads them.
    OvFuzz::startQt<QGuiApplication>();
    if (qEnvironmentVariableIsSet("OV_FUZZ_WRITE_SEEDS")) {
        writeSeeds(qEnvironmentVariable("OV_FUZZ_WRITE_SEEDS"));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!QCoreApplication::instance())
        LLVMFuzzerInitialize(nullptr, nullptr);
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    switch (data[0] % 3) {
    case 0: readCabinet(bytes); break;
    case 1: readBrushText(bytes); break;
    default: readRegion(bytes); break;
    }
    return 0;
}
