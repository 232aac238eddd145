// The effect commands a program file item runs and the pictures they carry:
// pictures travel as handles, never as addresses, through packs and relayed
// commands, and applying a record modifies, adds and removes effects.
#include "FileRect.h"
#include "ProgramTestMedia.h"

#include "effects/OvCoverShape.h"
#include "effects/OvMaskImageFile.h"
#include "programs/OvEffectImage.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramSingleFile.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "media/E_MediaType.h"
#include "media/OvEffectTypes.h"
#include "safeobject/OvGuid.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ProgramTest;

TEST(ProgramFileEffects, PicturesTravelAsHandlesAndAddressesNeverSurviveAPack)
{
    g_EffectStringList().append(OvEffectTypeEntry{2, QStringLiteral("cover"), QString(), QString(),
                                                  {{QStringLiteral("reverse"), false}, {QStringLiteral("coverImage"), 0}}});
    g_EffectStringList().append(OvEffectTypeEntry{28, QStringLiteral("marquee"), QString(), QString(), {}});
    QList<OvDataPack> commands;
    // The real effect commands come back after the test: later suites run them.
    const OvCMD::CommandBuilderMap kept = OvCMD::commandBuilderMap();
    for (int id : {519, 520, 522}) {
        OvCMD::unregisterCommandBuilder(id);
        OvCMD::registerCommandBuilder(id, [&commands, id](const OvDataPack &args) -> OvCMD::CommandPtr {
            OvDataPack copy = args.clone();
            copy.setValue(QStringLiteral("id"), id);
            commands.append(copy);
            return nullptr;
        });
    }
    StandInMedia media(MT_Video, createGuid());
    auto file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), &media), &media, nullptr);

    // A saved pack carrying an address in the cover's mask parameter loads
    // without it; a handle text is dropped too.
    OvDataPack saved = file->pack().clone();
    OvDataPack effects = saved.child(QStringLiteral("Effects"));
    for (const char *text : {"140737488355328", "ovimage:1"}) {
        OvDataPack effect;
        effect.setName(QStringLiteral("effect"));
        effect.setValue(QStringLiteral("name"), QStringLiteral("cover"));
        effect.setValue(QStringLiteral("type"), 2);
        effect.setValue(QStringLiteral("enable"), true);
        effect.setValue(QStringLiteral("reverse"), false);
        effect.setValue(QStringLiteral("coverImage"), QString::fromLatin1(text));
        effects.appendChild(effect);
    }
    st_ProgramFileInfoStru loaded;
    loaded.fromPack(saved);
    ASSERT_EQ(loaded.effects.childCount(), 2);
    for (const OvDataPack &effect : loaded.effects.children()) {
        EXPECT_FALSE(effect.contains(QStringLiteral("coverImage")));
        EXPECT_TRUE(effect.contains(QStringLiteral("reverse")));
    }

    // A cover picture outside the media folders falls back to the
    // transparent picture; inside, it is the picture.
    QTemporaryDir media1;
    QTemporaryDir elsewhere;
    QImage picture(40, 30, QImage::Format_Grayscale8);
    picture.fill(128);
    ASSERT_TRUE(picture.save(media1.filePath("mask.png")));
    ASSERT_TRUE(picture.save(elsewhere.filePath("mask.png")));
    setMaskFileFolders({media1.path()});
    const QImage transparent = builtInCoverPicture(CoverShape::Transparent);
    const QList<RenderEffectParam> outside =
        OvProgramFileEffects::coverEffectParams(file.get(), "11|" + elsewhere.filePath("mask.png") + "|0");
    ASSERT_NE(file->coverMask(), nullptr);
    EXPECT_EQ(file->coverMask()->image(), transparent) << "built-in shape 13";
    EXPECT_EQ(OvEffectImage::find(outside.at(1).value.toString()), file->coverMask());
    OvProgramFileEffects::coverEffectParams(file.get(), "11|" + media1.filePath("mask.png") + "|0");
    EXPECT_EQ(file->coverMask()->image().size(), QSize(40, 30));
    EXPECT_EQ(OvEffectImage::find(QStringLiteral("140737488355328")), nullptr) << "a number is never taken";
    // The missing file falls back as well.
    OvProgramFileEffects::coverEffectParams(file.get(), "11|" + media1.filePath("gone.png") + "|0");
    EXPECT_EQ(file->coverMask()->image(), transparent);
    setMaskFileFolders({});

    // The colour strip is 6000 x 1 even when none could be made.
    QList<RenderEffectParam> marquee{{QStringLiteral("a"), 0}, {QStringLiteral("b"), 0},
                                     {QStringLiteral("singleLength"), 0}, {QStringLiteral("strip"), 7}};
    OvProgramFileEffects::buildColorStrip(file.get(), marquee);
    EXPECT_EQ(file->colourStrip()->image().size(), QSize(6000, 1));
    EXPECT_EQ(qAlpha(file->colourStrip()->image().pixel(10, 0)), 0) << "nothing painted is transparent";
    EXPECT_EQ(marquee.at(3).value.toInt(), 7);
    marquee[2].value = 100.0;
    marquee.append({QStringLiteral("colorList"), QStringLiteral("#ff0000,#0000ff")});
    OvProgramFileEffects::buildColorStrip(file.get(), marquee);
    // Each period runs from the last colour through red (at 50) to blue.
    const QRgb middle = file->colourStrip()->image().pixel(150, 0);
    EXPECT_GT(qRed(middle), 240);
    EXPECT_LT(qBlue(middle), 20);
    const QRgb periodEnd = file->colourStrip()->image().pixel(199, 0);
    EXPECT_GT(qBlue(periodEnd), 240);
    EXPECT_LT(qRed(periodEnd), 20);
    EXPECT_EQ(marquee.at(3).value.toInt(), 7) << "no other parameter is overwritten";
    ASSERT_EQ(marquee.size(), 6);
    EXPECT_EQ(marquee.at(5).name, QStringLiteral("coverImage")) << "a list without the strip's key gets it";
    EXPECT_TRUE(OvEffectImage::isHandleText(marquee.at(5).value.toString()));
    // A list holding the key (the type's own) names the strip there.
    QList<RenderEffectParam> own{{QStringLiteral("period"), 50}, {QStringLiteral("borderwidth"), 10},
                                 {QStringLiteral("clockwise"), false}, {QStringLiteral("coverImage"), 0},
                                 {QStringLiteral("singleLength"), 600}, {QStringLiteral("colorList"), QStringLiteral(",#ff0000")}};
    OvProgramFileEffects::buildColorStrip(file.get(), own);
    EXPECT_EQ(own.at(4).value.toInt(), 600);
    EXPECT_TRUE(OvEffectImage::isHandleText(own.at(3).value.toString()));
    // The handle dies with the last reference.
    const QString handle = own.at(3).value.toString();
    file->setColourStrip(nullptr);
    EXPECT_EQ(OvEffectImage::find(handle), nullptr);

    // Applying a record: effects held are modified, new ones added, missing
    // ones removed except type 32.
    for (int type : {2, 32, 5}) {
        OvDataPack held;
        held.setName(QStringLiteral("effect"));
        held.setValue(QStringLiteral("type"), type);
        file->record().effects.appendChild(held);
    }
    giveRect(file.get());
    st_ProgramFileInfoStru wanted = file->record();
    wanted.effects = OvDataPack();
    OvDataPack cover;
    cover.setName(QStringLiteral("effect"));
    cover.setValue(QStringLiteral("type"), 2);
    cover.setValue(QStringLiteral("coverImage"), QStringLiteral("12345678"));
    wanted.effects.appendChild(cover);
    OvDataPack marqueeEffect;
    marqueeEffect.setName(QStringLiteral("effect"));
    marqueeEffect.setValue(QStringLiteral("type"), 28);
    wanted.effects.appendChild(marqueeEffect);
    commands.clear();
    OvProgramFileEffects::applyInfoEffects(file.get(), wanted);
    QList<int> ran;
    for (const OvDataPack &command : commands)
        ran.append(command.value("id").toInt());
    EXPECT_EQ(ran, QList<int>({522, 519, 520}));
    EXPECT_FALSE(commands.first().firstChild().contains(QStringLiteral("coverImage"))) << "no address is relayed";
    EXPECT_EQ(commands.last().value("_key1").toInt(), 5);
    for (int id : {519, 520, 522}) {
        OvCMD::unregisterCommandBuilder(id);
        if (kept.count(id))
            OvCMD::registerCommandBuilder(id, kept.at(id));
    }
    g_EffectStringList().clear();
}
