// Texts of every length around the word and the short-run bounds, swapped
// both ways: the bytes are Qt's, and a swap back gives the text again.
#include "datapack/OvBigEndianUnits.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

TEST(OvBigEndianUnits, EveryLengthSwapsAsQtDoesAndBack)
{
    for (int units = 0; units <= 2 * OvBigEndianUnits::ShortUnits + 3; ++units) {
        QString text;
        for (int i = 0; i < units; ++i)
            text.append(QChar(ushort(0x0102 * (i + 1) + (i % 3 ? 0x8000 : 0x41))));
        // One byte past the end stays as it was.
        QByteArray ours(units * 2 + 1, '\x5a');
        QByteArray qts(units * 2, '\0');
        OvBigEndianUnits::swap(text.constData(), units, ours.data());
        qToBigEndian<quint16>(text.utf16(), units, qts.data());
        EXPECT_EQ(ours.left(units * 2), qts) << units << " units";
        EXPECT_EQ(ours.at(units * 2), '\x5a') << units << " units";
        QString back(units, Qt::Uninitialized);
        OvBigEndianUnits::swap(ours.constData(), units, back.data());
        EXPECT_EQ(back, text) << units << " units";
    }
}
