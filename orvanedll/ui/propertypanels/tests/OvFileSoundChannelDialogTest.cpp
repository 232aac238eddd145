// The channel-mapping dialog as the program-file page opens it from its
// channel button, over the real player core and the product's sound-card
// mixer: the grid of a stereo tone and of a 16-channel tone, cells clicked
// with the mouse, a 16-channel card scrolling both ways, Ok sending the base-setting command with the new routing
// and Cancel sending nothing.
#include "ProgramFileArgPageTestSupport.h"

#include "features/audio/OvChannelTableWidget.h"
#include "features/audio/OvCoreAudioMixerManager.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "ui/propertypanels/OvProgramFileArgPageForm.h"

#include "command/OvCommandBase.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvToolButton.h"

#include <QJsonDocument>
#include <QScrollArea>
#include <QScrollBar>

namespace FileSoundChannelDialogCases {

using namespace ProgramFileArgPageTest;

// A tone of the channel count: channel n at 220 x (n + 1) Hz.
QString toneOf(int channels)
{
    QStringList expressions;
    for (int n = 0; n < channels; ++n)
        expressions << QStringLiteral("0.3*sin(%1*2*PI*t)").arg(220 * (n + 1));
    return QStringLiteral("aevalsrc=%1:s=48000:d=2").arg(expressions.join(QLatin1Char('|')));
}

std::string bitsText(const QBitArray &bits)
{
    std::string text;
    for (int i = 0; i < bits.size(); ++i)
        text += bits.testBit(i) ? '1' : '0';
    return text;
}

struct SoundChannelDialogTest : ArgPageTest
{
    void SetUp() override
    {
        ArgPageTest::SetUp();
        if (!player)
            return;
        mixer = std::make_unique<OvCoreAudioMixerManager>();
        OvAudioMixerManager::install(mixer.get());
    }
    void TearDown() override
    {
        ArgPageTest::TearDown();
        if (mixer)
            mixer->closeAudioMixer();
        OvAudioMixerManager::install(nullptr);
        mixer.reset();
    }
    OvProgramFileItem *placeTone(int channels)
    {
        OvMediaItemBase *tone =
            addSized(QStringLiteral("tone%1").arg(channels), MT_Audio, toneOf(channels), QStringLiteral(".wav"));
        EXPECT_TRUE(tone);
        if (!tone)
            return nullptr;
        EXPECT_EQ(tone->record()->iSoundChannelNum, channels);
        OvProgramFileItem *file = place(tone);
        // Identity routing on its card, as opening the file gives it.
        file->setSoundCard(file->record().soundCard, false);
        bind(file);
        return file;
    }
    // Opens the dialog with the page's button and hands its grid to `use`,
    // then presses the button named.
    void runDialog(const std::function<void(QWidget *, OvChannelTableWidget *)> &use, const QString &button)
    {
        OvDialogAutoAnswer answers;
        answers.run([&](QWidget *dialog) {
            auto *table = dialog->findChild<OvChannelTableWidget *>(QStringLiteral("soundChannelTable"));
            EXPECT_TRUE(table);
            if (table)
                use(dialog, table);
            EXPECT_TRUE(OvDialogAutoAnswer::click(dialog, button)) << button.toStdString();
        });
        ui().btnSoundChannelSet->click();
        EXPECT_EQ(answers.answered(), 1);
        EXPECT_EQ(answers.timedOut(), 0);
        turn();
    }
    static void saveShot(QWidget *dialog, const QString &name)
    {
        const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog->window()->grab().save(QStringLiteral("%1/%2.png").arg(folder, name));
    }
    static QPoint cellCentre(int sourceChannel, int outputChannel)
    {
        return {outputChannel * 40 + 20, sourceChannel * 40 + 20};
    }

    std::unique_ptr<OvCoreAudioMixerManager> mixer;
};

TEST_F(SoundChannelDialogTest, StereoToneMappedToOutputsThreeAndFour)
{
    OvProgramFileItem *file = placeTone(2);
    ASSERT_TRUE(file);
    const int card = mixer->channelCount(file->record().soundCard);
    ASSERT_EQ(card, 8) << "the tests' station has no card wider than 8";
    runDialog(
        [&](QWidget *dialog, OvChannelTableWidget *table) {
            EXPECT_EQ(table->size(), QSize(360, 120));
            EXPECT_EQ(bitsText(table->channelBits()), bitsText(file->record().soundChannelArray))
                << "the file's current routing";
            saveShot(dialog, QStringLiteral("soundchannels_2x8"));
            for (const QPoint &cell : {cellCentre(1, 1), cellCentre(2, 2), cellCentre(1, 3), cellCentre(2, 4)})
                QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier, cell);
        },
        QStringLiteral("确认"));
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    QBitArray expected(16);
    expected.setBit(2);
    expected.setBit(8 + 3);
    EXPECT_EQ(bitsText(sent.first().record.soundChannelArray), bitsText(expected));
    EXPECT_EQ(bitsText(file->record().soundChannelArray), bitsText(expected)) << "the command applied the routing";
}

TEST_F(SoundChannelDialogTest, CancelKeepsTheFilesRouting)
{
    OvProgramFileItem *file = placeTone(2);
    ASSERT_TRUE(file);
    const QBitArray before = file->record().soundChannelArray;
    runDialog(
        [&](QWidget *, OvChannelTableWidget *table) {
            QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier, cellCentre(1, 5));
            EXPECT_NE(table->channelBits(), before);
        },
        QStringLiteral("取消"));
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(file->record().soundChannelArray, before);
}

TEST_F(SoundChannelDialogTest, ManyChannelsScrollInTheDialog)
{
    OvProgramFileItem *file = placeTone(16);
    ASSERT_TRUE(file);
    runDialog(
        [&](QWidget *dialog, OvChannelTableWidget *table) {
            EXPECT_EQ(table->size(), QSize(8 * 40 + 40, 16 * 40 + 40));
            auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
            ASSERT_TRUE(area);
            EXPECT_EQ(area->size(), QSize(560, 348));
            EXPECT_TRUE(area->verticalScrollBar()->isVisible());
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
            saveShot(dialog, QStringLiteral("soundchannels_16x8_top"));
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
            saveShot(dialog, QStringLiteral("soundchannels_16x8_bottom"));
        },
        QStringLiteral("取消"));
}

TEST_F(SoundChannelDialogTest, SixteenChannelsOnASixteenChannelCardScrollBothWays)
{
    OvProgramFileItem *file = placeTone(16);
    ASSERT_TRUE(file);
    // The file's card becomes a slot of 16 channels on its own device,
    // through the system-setting command as the audio page stores it.
    QList<AudioInfoList::Slot> cards = mixer->soundCardSlots();
    ASSERT_FALSE(cards.isEmpty());
    const int card = file->record().soundCard;
    ASSERT_LT(card, cards.size());
    cards[card].channels = 16;
    QVariantMap settings;
    settings.insert(QStringLiteral("SoundCardData"),
                    QJsonDocument(OvAudioMixerManager::soundCardsToJson(cards)).toJson(QJsonDocument::Compact));
    OvCMD::executeCommand(std::make_shared<CmdImpl::GlobalCtrl::SysSetting>(settings));
    turn();
    ASSERT_EQ(mixer->channelCount(card), 16);
    runDialog(
        [&](QWidget *dialog, OvChannelTableWidget *table) {
            EXPECT_EQ(table->size(), QSize(16 * 40 + 40, 16 * 40 + 40));
            auto *area = dialog->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
            ASSERT_TRUE(area);
            for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
                EXPECT_TRUE(bar->isVisible());
                EXPECT_GT(bar->maximum(), 0);
            }
            saveShot(dialog, QStringLiteral("soundchannels_16x16_top_left"));
            // The last cell, scrolled into view, takes a click.
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            QCoreApplication::processEvents();
            saveShot(dialog, QStringLiteral("soundchannels_16x16_bottom_right"));
            const QBitArray before = table->channelBits();
            QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier, cellCentre(16, 16));
            EXPECT_NE(table->channelBits().testBit(16 * 16 - 1), before.testBit(16 * 16 - 1));
        },
        QStringLiteral("取消"));
}

} // namespace FileSoundChannelDialogCases
