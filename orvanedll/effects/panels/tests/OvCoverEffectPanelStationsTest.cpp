// The cover panel's shape reaches another station: a second process of this
// program with the real player core and the same clip placed under the same
// GUID is a backup on its own station core, related over 127.0.0.1. A shape
// chosen on the master's panel becomes the backup's shape with the same mask
// picture; a mask file the master may read but that lies outside the
// backup's folders is not read there: the backup masks with the transparent
// picture and logs why. The master runs in a child process on a private X
// display.
#include "EffectFrameTestSupport.h"

#include "../../../ui/propertypanels/tests/ProgramFileStationSupport.h"

#include "effects/OvCoverShape.h"
#include "effects/OvMaskImageFile.h"
#include "effects/panels/OvCoverEffectPanelBody.h"
#include "effects/panels/OvMaskEffectEditForm.h"
#include "effects/panels/OvMaskEffectEditWidget.h"
#include "programs/OvEffectImage.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvLogCapture.h"
#include "support/OvXvfbChildRun.h"
#include "ui/OvComboBox.h"
#include "widgets/OvToolButton.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

namespace CoverStationsCases {

using namespace EffectFrameTest;

const QString fileGuid = QStringLiteral("{5E1A2B3C-4D5E-4F60-8A9B-0000000000C2}");
const QString stationCase = QStringLiteral("CoverStations.DISABLED_StationProcess");

// A short digest of a picture: its size and the start of its pixels' MD5.
QString digestOf(const QImage &image)
{
    const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
    return QStringLiteral("%1x%2:").arg(image.width()).arg(image.height())
           + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(12));
}

// "<shape text> <mask digest>": the file's cover shape in its text form and
// the digest of the mask picture it hands the core ("none" without one).
QString coverState(OvProgramFileItem *file)
{
    if (!file)
        return QStringLiteral("nofile");
    const std::shared_ptr<OvEffectImage> mask = file->coverMask();
    const QString digest = mask && !mask->image().isNull() ? digestOf(mask->image()) : QStringLiteral("none");
    return coverShapeToString(file->record().coverShape) + QLatin1Char(' ') + digest;
}

// The backup: the clip placed on a program of the real core; it tells its
// file's cover state and how many mask files it refused, and reads mask
// files only from the folder it is given.
TEST(CoverStations, DISABLED_StationProcess)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_ROLE"))
        GTEST_SKIP() << "started only as a station process";
    // The refusals are counted from the start.
    const OvTest::LogCapture log;
    const EffectRows rows;
    IVideoPlayerCOM *player = startStationProcess();
    ASSERT_TRUE(player);
    StationClipProgram backup(player, fileGuid);
    NetworkTest::CoreEnvironmentStation station(false);
    ASSERT_TRUE(backup.isMade());
    EXPECT_EQ(station.runLines([&](const QString &line) {
                  if (backup.runPlaceLine(line))
                      return;
                  if (line.startsWith(QLatin1String("folders "))) {
                      setMaskFileFolders({line.mid(8)});
                      CommandsTest::say(QStringLiteral("folders set"));
                  } else if (line == QLatin1String("cover")) {
                      CommandsTest::say(QStringLiteral("cover ") + coverState(backup.file.get()));
                  } else if (line == QLatin1String("refused")) {
                      CommandsTest::say(QStringLiteral("refused %1").arg(
                          log.lines().filter(QStringLiteral("mask picture not taken")).size()));
                  }
              }),
              0);
}

struct CoverStationsTest : FrameTest
{
};

// The master: the page in a real window, the same clip on its own core.
TEST_F(CoverStationsTest, DISABLED_TheShapeChosenHereMasksTheBackupsClipAlike)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    openOnOutputStage(*this);
    MasterAndBackup stations(stationCase, "cover-stations-secret");
    CommandsTest::StationProcess &backup = stations.backup;
    ASSERT_TRUE(stations.joined) << backup.said().toStdString();
    const QTemporaryDir backupFolder;
    ASSERT_EQ(backup.answerTo(QStringLiteral("folders ") + backupFolder.path(), QStringLiteral("folders")),
              QStringLiteral("set"));

    OvProgramFileItem *file = placeOnBoth(*this, stations, video, fileGuid);
    ASSERT_TRUE(file && file->hasRect()) << backup.said().toStdString();
    bind(file);
    ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(file, 2, OvEffectPanelBase::defaultEffectParams(2)));
    turn();
    OvEffectPanelBase *frame = frameOf(2);
    auto *body = frame ? dynamic_cast<OvCoverEffectPanelBody *>(frame->body()) : nullptr;
    ASSERT_TRUE(body);
    auto backupShowsOurs = [&] {
        const QString ours = coverState(file);
        return backup.askUntil(QStringLiteral("cover"), ours) == ours;
    };

    body->coverMode()->setCurrentIndex(6);
    turn();
    EXPECT_TRUE(backupShowsOurs()) << "the heart: " << backup.said().toStdString();
    body->coverMode()->setCurrentIndex(OvCoverEffectPanelBody::CustomShapeIndex);
    turn();
    ASSERT_EQ(file->record().coverShape.kind, int(CoverShape::Polygon));
    EXPECT_TRUE(backupShowsOurs()) << "the polygon: " << backup.said().toStdString();
    body->reverseButton()->click();
    turn();
    EXPECT_TRUE(backupShowsOurs()) << "reversed: " << backup.said().toStdString();

    // A mask file of this station's folders, outside the backup's.
    QImage mask(64, 36, QImage::Format_ARGB32);
    mask.fill(qRgba(0, 0, 0, 255));
    const QString maskPath = dir.filePath(QStringLiteral("mask.png"));
    ASSERT_TRUE(mask.save(maskPath));
    setMaskFileFolders({dir.path()});
    body->coverMode()->setCurrentIndex(OvCoverEffectPanelBody::CustomLayerIndex);
    turn();
    OvDialogAutoAnswer answers;
    answers.run([&maskPath](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return;
        files->setDirectory(QFileInfo(maskPath).absolutePath());
        files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(maskPath).fileName());
        QMetaObject::invokeMethod(files, "accept");
    });
    body->maskEditor()->form().button_selectMaskFile->click();
    turn();
    setMaskFileFolders({});
    ASSERT_EQ(file->record().coverShape.kind, int(CoverShape::PictureFile));
    ASSERT_FALSE(file->record().coverShape.picturePath.isEmpty());
    EXPECT_EQ(coverState(file).section(QLatin1Char(' '), 1), digestOf(mask.convertToFormat(QImage::Format_ARGB32)))
        << "here the file is the mask";
    const QString there = coverShapeToString(file->record().coverShape) + QLatin1Char(' ')
                          + digestOf(builtInCoverPicture(CoverShape::Transparent));
    EXPECT_EQ(backup.askUntil(QStringLiteral("cover"), there), there) << "there the transparent picture stands in";
    EXPECT_NE(backup.answerTo(QStringLiteral("refused"), QStringLiteral("refused")), QStringLiteral("0"))
        << "and the backup says why";
}

TEST(CoverStations, TheShapeChosenOnTheMasterMasksTheBackupsClipAlike)
{
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("CoverStationsTest.DISABLED_*"), 1920, 1080, QProcessEnvironment());
    EXPECT_TRUE(run.started && run.passed
                && run.output.contains(QStringLiteral("[       OK ] CoverStationsTest.DISABLED_TheShapeChosen")))
        << qPrintable(run.output);
}

} // namespace CoverStationsCases
