// The channel grid of a program file: its size from the file's channels and
// its card's, toggling cells by mouse, header cells that change nothing,
// bits of another width after the card changed, and the check marks as the
// rendered pixels show them.
#include "features/audio/OvChannelTableWidget.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvAudioMixerManager.h"
#include "programs/OvProgramFileItem.h"

#include "safeobject/OvGuid.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ChannelTableCases {

// A medium with the channel count the test gives.
class ChannelMedia : public OvMediaItemBase
{
public:
    explicit ChannelMedia(int channels) : OvMediaItemBase(1, createGuid(), QStringLiteral("m"))
    {
        record()->iSoundChannelNum = channels;
    }
    ~ChannelMedia() override { OvSafeObject::invalidate(this); }
    void updateFromPack(const OvDataPack &) override {}
    IOrvaneRenderObject *createCoreMedia(int) override { return nullptr; }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *) override { return true; }
};

// A placed file of that medium.
class ChannelFile : public OvProgramFileItem
{
public:
    ChannelFile(OvMediaItemBase *media, const st_ProgramFileInfoStru &record)
        : OvProgramFileItem(record), m_media(media)
    {
    }
    OvMediaItemBase *mediaItem() const override { return m_media; }

private:
    OvMediaItemBase *m_media;
};

// Every card has the channel count the test sets.
class FixedCards : public OvAudioMixerManager
{
public:
    explicit FixedCards(int channels) : m_channels(channels) { install(this); }
    ~FixedCards() override { install(nullptr); }
    int channelCount(int) const override { return m_channels; }

private:
    int m_channels;
};

QBitArray identity(int rows, int columns)
{
    QBitArray bits(rows * columns);
    for (int i = 0; i < qMin(rows, columns); ++i)
        bits.setBit(i * columns + i);
    return bits;
}

struct Placed
{
    Placed(int mediaChannels, const QBitArray &bits) : media(mediaChannels)
    {
        st_ProgramFileInfoStru record;
        record.guid = createGuid();
        record.soundChannelArray = bits;
        file = std::make_unique<ChannelFile>(&media, record);
    }
    ChannelMedia media;
    std::unique_ptr<ChannelFile> file;
};

bool hasMarkColour(const QImage &picture, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.green() > 150 && colour.red() < 80 && colour.blue() < 130)
                return true;
        }
    return false;
}

TEST(ChannelTable, SizeFollowsTheFilesAndTheCardsChannels)
{
    struct Case
    {
        int mediaChannels;
        int cardChannels;
        QSize size;
    };
    const QList<Case> cases = {
        {2, 8, {360, 120}}, {1, 2, {120, 80}}, {16, 16, {680, 680}}, {0, 8, {40, 40}}, {6, 8, {360, 280}}};
    for (const Case &c : cases) {
        FixedCards cards(c.cardChannels);
        Placed placed(c.mediaChannels, identity(c.mediaChannels, c.cardChannels));
        OvChannelTableWidget table;
        table.setItem(placed.file.get());
        EXPECT_EQ(table.size(), c.size) << c.mediaChannels << " x " << c.cardChannels;
        EXPECT_EQ(table.channelBits().size(), c.mediaChannels * c.cardChannels);
    }
}

TEST(ChannelTable, AFileThatIsGoneLeavesAnEmptyGrid)
{
    FixedCards cards(8);
    Placed placed(2, identity(2, 8));
    OvChannelTableWidget table;
    table.setItem(placed.file.get());
    ASSERT_EQ(table.size(), QSize(360, 120));
    OvSafeObject::invalidate(placed.file.get());
    table.setItem(placed.file.get());
    EXPECT_EQ(table.size(), QSize(40, 40));
    EXPECT_TRUE(table.channelBits().isEmpty());
    table.setItem(nullptr);
    EXPECT_EQ(table.size(), QSize(40, 40));
}

TEST(ChannelTable, ClicksToggleRoutingCellsOnly)
{
    FixedCards cards(8);
    Placed placed(2, identity(2, 8));
    OvChannelTableWidget table;
    table.setItem(placed.file.get());
    const QBitArray before = table.channelBits();
    for (const QPoint &header : {QPoint(10, 10), QPoint(45, 20), QPoint(20, 85), QPoint(39, 79)}) {
        QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, header);
        EXPECT_EQ(table.channelBits(), before) << header.x() << "," << header.y();
    }
    QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, QPoint(45, 85));
    QBitArray expected = before;
    expected.toggleBit(1 * 8 + 0);
    EXPECT_EQ(table.channelBits(), expected);
    // The last cell, and a second click putting the first back.
    QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, QPoint(355, 115));
    expected.toggleBit(15);
    QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, QPoint(45, 85));
    expected.toggleBit(8);
    EXPECT_EQ(table.channelBits(), expected);
    EXPECT_EQ(placed.file->record().soundChannelArray, before) << "the file keeps its routing until it is applied";
}

TEST(ChannelTable, BitsOfAnotherCardWidthAreFittedToTheGrid)
{
    FixedCards cards(8);
    // Routing kept from a 2-channel card: 2 x 2 bits on an 8-channel card.
    Placed placed(2, identity(2, 2));
    OvChannelTableWidget table;
    table.setItem(placed.file.get());
    const QBitArray bits = table.channelBits();
    ASSERT_EQ(bits.size(), 16);
    EXPECT_TRUE(bits.testBit(0));
    EXPECT_TRUE(bits.testBit(9));
    EXPECT_EQ(bits.count(true), 2);
    QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, QPoint(355, 115));
    EXPECT_TRUE(table.channelBits().testBit(15));
}

TEST(ChannelTable, MarksAreDrawnInTheRoutedCells)
{
    FixedCards cards(8);
    Placed placed(2, identity(2, 8));
    OvChannelTableWidget table;
    table.setItem(placed.file.get());
    const QImage picture = table.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(360, 120));
    EXPECT_TRUE(hasMarkColour(picture, QRect(54, 57, 14, 10)));
    EXPECT_TRUE(hasMarkColour(picture, QRect(94, 97, 14, 10)));
    EXPECT_FALSE(hasMarkColour(picture, QRect(94, 57, 14, 10)));
    EXPECT_FALSE(hasMarkColour(picture, QRect(54, 97, 14, 10)));
    EXPECT_EQ(picture.pixelColor(5, 100), QColor(52, 114, 192)) << "header column";
    EXPECT_EQ(picture.pixelColor(80, 100), QColor(238, 238, 238)) << "line between cells";

    QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    EXPECT_TRUE(hasMarkColour(table.grab().toImage(), QRect(94, 57, 14, 10))) << "a toggled cell shows its mark";
}

} // namespace ChannelTableCases
