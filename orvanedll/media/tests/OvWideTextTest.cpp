// The wide text handed to the player core: the same characters whether
// the text fits the stack buffer or not.
#include "media/OvWideText.h"

#include <gtest/gtest.h>

#include <string>

TEST(OvWideText, GivesTheWholeTextShortOrLong)
{
    const QString astral = QString::fromUcs4(U"\U0001F3AC");
    const QString cases[] = {
        QString(),
        QStringLiteral("clip.mp4"),
        QStringLiteral("/media/片头 2.mov"),
        astral + QStringLiteral("x"),
        QString(255, QLatin1Char('a')),
        QString(256, QLatin1Char('b')),
        QString(300, QLatin1Char('c')) + astral,
        // Astral characters take two code units each but one wide character.
        QString(200, QLatin1Char('d')) + astral.repeated(40),
    };
    for (const QString &text : cases) {
        const OvWideText wide(text);
        EXPECT_EQ(std::wstring(wide.c_str()), text.toStdWString()) << text.size();
    }
}
