// A font's kept key is the key the font makes itself, for fonts that differ
// in any part of it, asked in turns of more fonts than are kept, and for a
// font changed after its key was asked.
#include "widgets/OvFontKey.h"

#include <QFont>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using OvUILIB::OvFontKey;

TEST(OvFontKeyTest, EveryFontGetsTheKeyItMakesItself)
{
    const QFont plain(QStringLiteral("DejaVu Sans"), 9);
    const std::vector<std::function<void(QFont &)>> changes = {
        [](QFont &) {},
        [](QFont &f) { f.setPointSizeF(9.5); },
        [](QFont &f) { f.setPointSizeF(9.25); },
        [](QFont &f) { f.setPixelSize(14); },
        [](QFont &f) { f.setBold(true); },
        [](QFont &f) { f.setItalic(true); },
        [](QFont &f) { f.setUnderline(true); },
        [](QFont &f) { f.setStrikeOut(true); },
        [](QFont &f) { f.setFixedPitch(true); },
        [](QFont &f) { f.setStyleHint(QFont::Monospace); },
        [](QFont &f) { f.setStyleName(QStringLiteral("Bold")); },
        [](QFont &f) { f.setFamily(QStringLiteral("Liberation Serif")); },
    };
    std::vector<QFont> fonts;
    for (const auto &change : changes) {
        QFont font = plain;
        change(font);
        fonts.push_back(font);
    }
    // Three rounds over more fonts than are kept, forwards and back.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < fonts.size(); ++i) {
            const QFont &font = fonts[round == 1 ? fonts.size() - 1 - i : i];
            EXPECT_EQ(OvFontKey::of(font), font.key()) << round << " " << font.key().toStdString();
        }
    // Two fonts in turn, as a paint alternates them.
    for (int turn = 0; turn < 6; ++turn) {
        const QFont &font = fonts[size_t(turn % 2) * 4];
        EXPECT_EQ(OvFontKey::of(font), font.key()) << turn;
    }
}

TEST(OvFontKeyTest, AFontChangedAfterItsKeyGetsItsNewKey)
{
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    EXPECT_EQ(OvFontKey::of(font), font.key());
    font.setPointSize(12);
    EXPECT_EQ(OvFontKey::of(font), font.key());
    font.setWeight(QFont::DemiBold);
    EXPECT_EQ(OvFontKey::of(font), font.key());
    font.setStyleName(QStringLiteral("Oblique"));
    EXPECT_EQ(OvFontKey::of(font), font.key());
}
