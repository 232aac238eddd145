#include "officeauto/OvPageDrawing.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QtEndian>

namespace OvPageDrawingTest {

TEST(OvPageDrawing, RawBytesGiveThePictureBackWithItsTransparency)
{
    QImage image(7, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixelColor(3, 2, QColor(200, 10, 30));
    const QImage back = OvPageDrawing::fromBytes(OvPageDrawing::toBytes(image));
    ASSERT_EQ(back.size(), QSize(7, 5));
    EXPECT_EQ(back.pixelColor(3, 2), QColor(200, 10, 30));
    EXPECT_EQ(back.pixelColor(0, 0).alpha(), 0);
}

TEST(OvPageDrawing, PictureFilesAreReadToo)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    EXPECT_EQ(OvPageDrawing::fromBytes(png).pixelColor(1, 1), QColor(1, 2, 3));
}

TEST(OvPageDrawing, DamagedRawBytesGiveNoPicture)
{
    QImage image(3, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    const QByteArray good = OvPageDrawing::toBytes(image);
    auto withSides = [&good](quint32 width, quint32 height) {
        QByteArray bytes = good;
        qToLittleEndian<quint32>(width, bytes.data() + 4);
        qToLittleEndian<quint32>(height, bytes.data() + 8);
        return bytes;
    };
    const QByteArray cases[] = {QByteArray(), good.left(12), good.left(good.size() - 1), good + "x",
                                withSides(0, 3), withSides(3, 0), withSides(100000, 1),
                                withSides(0x40000001u, 0x40000001u)};
    for (const QByteArray &bytes : cases)
        EXPECT_TRUE(OvPageDrawing::fromBytes(bytes).isNull()) << bytes.size();
}

} // namespace OvPageDrawingTest
