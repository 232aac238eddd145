// The word-art item: its name from the text, its parameters collected and
// restored by GUID through the project's messages, pictures pulled through
// the memory-picture producer, and its engine gone with it.
#include "MediaTestSupport.h"

#include "media/OvColofulWordMediaItem.h"
#include "media/OvMediaTypeRegistry.h"

#include "interfaces/MemoryImageRequest.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvDataEvent.h"
#include "dialogs/OvFrameDialog.h"
#include "support/OvDialogAutoAnswer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace MediaTest;
using RovivizeRore::OvRovivizeRore;
using RovivizeRore::OvRovivizeRoreInfo;

namespace {

QImage pullWordArt(OvColofulWordMediaItem &item)
{
    MemoryImageRequest request{};
    item.pushImage(nullptr, &request);
    if (!request.data)
        return QImage();
    return QImage(request.data, request.width, request.height, request.stride, QImage::Format_ARGB32).copy();
}

void sendMap(OvColofulWordMediaItem &item, int id, QVariantMap &map)
{
    OvDataEvent event(id, &map);
    QCoreApplication::sendEvent(&item, &event);
}

OvRovivizeRoreInfo redText(const QString &text, QSize size)
{
    OvRovivizeRoreInfo params;
    params.text = text;
    params.displaySize = size;
    params.font = QFont(QStringLiteral("DejaVu Sans"));
    params.font.setPixelSize(40);
    params.fillBrush = QBrush(Qt::red);
    params.transitionIndex = 0;
    params.transitionDuration = 1;
    return params;
}

} // namespace

TEST(WordArtItemTest, NameFollowsTheTextWithoutNotificationAndThePackRenamesWithIt)
{
    InvokerHelper::initOnLoad();
    OvColofulWordMediaItem item(QStringLiteral("{word}"));
    EXPECT_EQ(item.typeId(), QStringLiteral("ovmedia/rovivizeRore"));
    EXPECT_EQ(item.initState(), int(IS_Ready));
    QSignalSpy renamed(&item, &OvMediaItemBase::nameChanged);

    item.applyWordParams(redText(QStringLiteral("Welcome to the grand\nopening night"), QSize(400, 90)));
    EXPECT_EQ(item.name(), QStringLiteral("Welcome to the grand"));
    item.applyWordParams(redText(QStringLiteral("Two\nlines"), QSize(400, 90)));
    EXPECT_EQ(item.name(), QStringLiteral("Two lines"));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(400, 90));
    EXPECT_EQ(renamed.count(), 0);

    OvDataPack pack;
    pack.setValue(QStringLiteral("name"), QStringLiteral("Banner"));
    item.updateFromPack(pack);
    EXPECT_EQ(item.name(), QStringLiteral("Banner"));
    EXPECT_EQ(renamed.count(), 1);
}

TEST(WordArtItemTest, PulledPictureShowsTheAppliedTextAtItsSize)
{
    InvokerHelper::initOnLoad();
    OvColofulWordMediaItem item(QStringLiteral("{word}"));
    item.applyWordParams(redText(QStringLiteral("HELLO"), QSize(320, 100)));
    // The line switches in over a millisecond; pictures are pulled until it
    // stands, as the player core would.
    auto hasRed = [](const QImage &picture) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == qRgba(255, 0, 0, 255))
                    return true;
        return false;
    };
    QImage picture;
    QDeadlineTimer deadline(10000);
    do
        picture = pullWordArt(item);
    while (!hasRed(picture) && !deadline.hasExpired());
    ASSERT_EQ(picture.size(), QSize(320, 100));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_TRUE(hasRed(picture));
}

TEST(WordArtItemTest, ParametersAreCollectedAndRestoredByGuidAndADamagedEntryKeepsThePresentOnes)
{
    InvokerHelper::initOnLoad();
    QVariantMap saved;
    {
        OvColofulWordMediaItem item(QStringLiteral("{word}"));
        item.applyWordParams(redText(QStringLiteral("Stored"), QSize(500, 120)));
        saved.insert(QStringLiteral("{other}"), QByteArray("not ours"));
        sendMap(item, OvColofulWordMediaItem::collectParamsMessage, saved);
    }
    ASSERT_TRUE(saved.contains(QStringLiteral("{word}")));

    OvColofulWordMediaItem restored(QStringLiteral("{word}"));
    sendMap(restored, OvColofulWordMediaItem::restoreParamsMessage, saved);
    EXPECT_EQ(restored.wordParams(), redText(QStringLiteral("Stored"), QSize(500, 120)));
    EXPECT_EQ(QSize(restored.record()->width, restored.record()->height), QSize(500, 120));
    EXPECT_EQ(pullWordArt(restored).size(), QSize(500, 120)); // handed to the engine

    QVariantMap damaged{{QStringLiteral("{word}"), saved.value(QStringLiteral("{word}")).toByteArray().left(9)}};
    sendMap(restored, OvColofulWordMediaItem::restoreParamsMessage, damaged);
    EXPECT_EQ(restored.wordParams().text, QStringLiteral("Stored"));
}

TEST(WordArtItemTest, EngineIsDeletedWithItsItemAndTheMakerKeepsTheName)
{
    InvokerHelper::initOnLoad();
    const int before = OvRovivizeRore::liveCount();
    OvDataPack pack;
    pack.setValue(QStringLiteral("resourceid"), QStringLiteral("{word}"));
    pack.setValue(QStringLiteral("name"), QStringLiteral("Marquee"));
    std::unique_ptr<OvMediaItemBase> made(OvMediaTypeRegistry::instance()->createFromPack(MT_RovivizeRore, pack));
    ASSERT_NE(dynamic_cast<OvColofulWordMediaItem *>(made.get()), nullptr);
    EXPECT_EQ(made->name(), QStringLiteral("Marquee"));
    EXPECT_EQ(made->safeId(), QStringLiteral("{word}"));
    EXPECT_EQ(OvRovivizeRore::liveCount(), before + 1);
    made.reset();
    EXPECT_EQ(OvRovivizeRore::liveCount(), before);
}

namespace {

// Types into the settings form of the open dialog, then presses a button.
OvDialogAutoAnswer::Answer typeAndPress(const QString &text, OvFrameDialog::StandardButton which)
{
    return [text, which](QWidget *wrapper) {
        auto *frame = wrapper->findChild<OvFrameDialog *>();
        auto *edit = wrapper->findChild<QPlainTextEdit *>(QStringLiteral("input_text"));
        ASSERT_TRUE(frame && edit);
        edit->setPlainText(text);
        frame->button(which)->click();
    };
}

} // namespace

TEST(WordArtItemTest, SettingsDialogAppliesOnApplyAndOkButNotOnCancel)
{
    InvokerHelper::initOnLoad();
    OvColofulWordMediaItem item(QStringLiteral("{word-dialog}"));
    OvDialogAutoAnswer answers;
    bool openAfterApply = false;
    QString nameAfterApply;
    answers.run([&](QWidget *wrapper) {
        typeAndPress(QStringLiteral("Applied"), OvFrameDialog::Apply)(wrapper);
        openAfterApply = wrapper->isVisible();
        nameAfterApply = item.name();
        typeAndPress(QStringLiteral("Cancelled"), OvFrameDialog::Cancel)(wrapper);
    });
    EXPECT_EQ(item.showSettings(nullptr), int(OvFrameDialog::Cancel));
    EXPECT_TRUE(openAfterApply);
    EXPECT_EQ(nameAfterApply, QStringLiteral("Applied"));
    EXPECT_EQ(item.wordParams().text, QStringLiteral("Applied")) << "Cancel keeps what was applied";

    answers.run(typeAndPress(QStringLiteral("Confirmed"), OvFrameDialog::Ok));
    EXPECT_EQ(item.showSettings(nullptr), int(OvFrameDialog::Ok));
    EXPECT_EQ(item.wordParams().text, QStringLiteral("Confirmed"));
    EXPECT_EQ(answers.timedOut(), 0);
}

// A texture of any size a user chose is kept within the stored bound, so the
// project stores parameters that it reads back on the next load.
TEST(WordArtItemTest, AHugeTextureIsStoredScaledAndReadsBack)
{
    InvokerHelper::initOnLoad();
    const int side = OvRovivizeRoreInfo::maxTextureSide;
    OvRovivizeRoreInfo params = redText(QStringLiteral("Textured"), QSize(400, 90));
    QImage huge(side * 2, side / 2, QImage::Format_ARGB32);
    huge.fill(Qt::yellow);
    params.textureImage = huge;
    params.fillBrush = QBrush(huge);
    QVariantMap saved;
    {
        OvColofulWordMediaItem item(QStringLiteral("{textured}"));
        item.applyWordParams(params);
        EXPECT_EQ(item.wordParams().textureImage.size(), QSize(side, side / 4));
        sendMap(item, OvColofulWordMediaItem::collectParamsMessage, saved);
    }
    OvColofulWordMediaItem restored(QStringLiteral("{textured}"));
    sendMap(restored, OvColofulWordMediaItem::restoreParamsMessage, saved);
    const OvRovivizeRoreInfo read = restored.wordParams();
    EXPECT_EQ(read.text, QStringLiteral("Textured")) << "the stored parameters were read";
    EXPECT_EQ(read.fillBrush.style(), Qt::TexturePattern);
    EXPECT_EQ(read.fillBrush.textureImage().size(), QSize(side, side / 4));
}
