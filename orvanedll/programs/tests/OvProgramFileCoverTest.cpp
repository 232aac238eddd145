// A placed file's cover: its record's shape comes from the cover effect in
// a loaded "Effects" pack, gives the cover's parameter list its flag and
// mask picture, and travels with the modify-effect command.
#include "ProgramTestMedia.h"

#include "effects/OvCoverShape.h"
#include "programs/OvEffectImage.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramSingleFile.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "media/E_MediaType.h"
#include "safeobject/OvGuid.h"

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

QVariant valueOf(const QList<RenderEffectParam> &params, const QString &key)
{
    for (const RenderEffectParam &param : params)
        if (param.name == key)
            return param.value;
    return QVariant();
}

OvDataPack coverEffect(const QString &shapeText)
{
    OvDataPack effect;
    effect.setName(QStringLiteral("effect"));
    effect.setValue(QStringLiteral("name"), QStringLiteral("Cover"));
    effect.setValue(QStringLiteral("type"), 2);
    effect.setValue(QStringLiteral("enable"), true);
    effect.setValue(QStringLiteral("reverse"), false);
    effect.setValue(QStringLiteral("coverImage"), shapeText);
    return effect;
}

class ProgramFileCover : public ::testing::Test
{
protected:
    ProgramFileCover() : media(MT_Video, createGuid())
    {
        file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), &media), &media, nullptr);
    }

    StandInMedia media;
    std::shared_ptr<OvProgramFileItem> file;
};

TEST_F(ProgramFileCover, LoadedEffectsGiveTheRecordItsShape)
{
    const struct { const char *text; int kind; bool reverse; } cases[] = {
        {"3|1", 3, true}, {"12", 12, false}, {"7", 7, false}, {"10|1920_1080,0_0,10_0,10_10|1", 10, true},
    };
    for (const auto &c : cases) {
        OvDataPack saved = file->pack().clone();
        saved.child(QStringLiteral("Effects")).appendChild(coverEffect(QString::fromLatin1(c.text)));
        st_ProgramFileInfoStru loaded;
        loaded.fromPack(saved);
        EXPECT_EQ(loaded.coverShape.kind, c.kind) << c.text;
        EXPECT_EQ(loaded.coverShape.reverse, c.reverse) << c.text;
        EXPECT_EQ(loaded.effects.firstChild().valueText(QStringLiteral("coverImage")), QString::fromLatin1(c.text))
            << "a shape text is no address, and stays saved";
    }
}

TEST_F(ProgramFileCover, ParametersCarryTheShapesFlagAndPicture)
{
    const struct { const char *text; bool reverse; bool picture; QSize size; } cases[] = {
        {"3|1", true, true, builtInCoverPicture(3).size()},
        {"9|0", false, true, builtInCoverPicture(9).size()},
        {"10|64_32,0_0,32_0,32_32|0", false, true, QSize(64, 32)},
        {"12", false, false, QSize()},
    };
    for (const auto &c : cases) {
        const QList<RenderEffectParam> params = OvProgramFileEffects::coverEffectParams(file.get(), QString::fromLatin1(c.text));
        EXPECT_EQ(coverShapeToString(file->record().coverShape), QString::fromLatin1(c.text));
        EXPECT_EQ(valueOf(params, QStringLiteral("reverse")).toBool(), c.reverse) << c.text;
        const QString image = valueOf(params, QStringLiteral("coverImage")).toString();
        if (!c.picture) {
            EXPECT_EQ(image, QStringLiteral("0")) << c.text;
            EXPECT_EQ(file->coverMask(), nullptr) << c.text;
            continue;
        }
        const std::shared_ptr<OvEffectImage> handle = OvEffectImage::find(image);
        ASSERT_NE(handle, nullptr) << c.text;
        EXPECT_EQ(handle->image(), coverShapePicture(file->record().coverShape)) << c.text;
        EXPECT_EQ(handle->image().size(), c.size) << c.text;
    }
}

TEST_F(ProgramFileCover, AnEmptyTextKeepsTheRecordsShape)
{
    file->record().coverShape.kind = CoverShape::Heart;
    file->record().coverShape.reverse = true;
    const QList<RenderEffectParam> params = OvProgramFileEffects::coverEffectParams(file.get(), QString());
    EXPECT_EQ(file->record().coverShape.kind, CoverShape::Heart);
    EXPECT_TRUE(valueOf(params, QStringLiteral("reverse")).toBool());
    EXPECT_EQ(OvEffectImage::find(valueOf(params, QStringLiteral("coverImage")).toString())->image(),
              builtInCoverPicture(CoverShape::Heart));
}

TEST_F(ProgramFileCover, ModifyingTheCoverCarriesTheRecordsShape)
{
    QList<OvDataPack> commands;
    const OvCMD::CommandBuilderMap kept = OvCMD::commandBuilderMap();
    const int modify = OvProgramFileEffects::ModifyEffectExId;
    OvCMD::unregisterCommandBuilder(modify);
    OvCMD::registerCommandBuilder(modify, [&commands](const OvDataPack &args) -> OvCMD::CommandPtr {
        commands.append(args.clone());
        return nullptr;
    });
    file->record().coverShape.kind = CoverShape::Polygon;
    file->record().coverShape.size = QSize(100, 50);
    file->record().coverShape.points = {{1, 2}, {3, 4}, {5, 6}};
    OvProgramFileEffects::executeModifyEffect(file.get(), coverEffect(QStringLiteral("1|0")));
    OvDataPack mirror = coverEffect(QString());
    mirror.setValue(QStringLiteral("type"), 3);
    OvProgramFileEffects::executeModifyEffect(file.get(), mirror);
    OvCMD::unregisterCommandBuilder(modify);
    if (kept.count(modify))
        OvCMD::registerCommandBuilder(modify, kept.at(modify));
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[0].valueText(OvDataPack::positionalKey(1)), QStringLiteral("10|100_50,1_2,3_4,5_6|0"));
    EXPECT_EQ(commands[1].valueText(OvDataPack::positionalKey(1)), QString()) << "only a cover carries a shape";
}

} // namespace
