#include "browserkit/OvKitIconBuffer.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cstring>

namespace kiticonbuffertest {

// The kit's buffer: the bytes' address at 8, their length at 16.
QByteArray header(const char *data, quint32 length)
{
    QByteArray buffer(OvKitIconBuffer::headerBytes, '\x7f');
    std::memcpy(buffer.data() + OvKitIconBuffer::pointerOffset, &data, sizeof data);
    std::memcpy(buffer.data() + OvKitIconBuffer::lengthOffset, &length, sizeof length);
    return buffer;
}

QByteArray pngIcon()
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(qRgb(0x33, 0x66, 0x99));
    QByteArray file;
    QBuffer out(&file);
    out.open(QIODevice::WriteOnly);
    icon.save(&out, "PNG");
    return file;
}

TEST(OvKitIconBuffer, TheIconIsReadWhereTheBufferPointsAndOnlyWithinBounds)
{
    const QByteArray png = pngIcon();
    const QByteArray junk("not a picture at all");
    const struct
    {
        const char *name;
        QByteArray buffer;
        int bytes;
        bool decodes;
    } cases[] = {
        {"a PNG", header(png.constData(), quint32(png.size())), png.size(), true},
        {"a prefix of it", header(png.constData(), 10), 10, false},
        {"bytes of no picture", header(junk.constData(), quint32(junk.size())), junk.size(), false},
        {"no bytes", header(nullptr, 100), 0, false},
        {"a length of zero", header(png.constData(), 0), 0, false},
        {"a length past any icon", header(png.constData(), OvKitIconBuffer::maxBytes + 1), 0, false},
        {"the largest length", header(png.constData(), 0xffffffffu), 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bytes, OvKitIconBuffer::bytes(c.buffer.constData()).size());
        const QImage image = OvKitIconBuffer::image(c.buffer.constData());
        EXPECT_EQ(c.decodes, !image.isNull());
        if (c.decodes)
            EXPECT_EQ(qRgb(0x33, 0x66, 0x99), image.pixel(8, 8));
    }
    EXPECT_TRUE(OvKitIconBuffer::bytes(nullptr).isEmpty());
    EXPECT_TRUE(OvKitIconBuffer::image(nullptr).isNull());
}

} // namespace kiticonbuffertest
