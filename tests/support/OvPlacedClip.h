#pragma once
// A generated two-second clip, made once in a folder, placed on the first
// layer of a program at a rectangle, for suites that link the programs and
// media areas and have the player core.
#include "support/OvMediaGenerators.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "safeobject/OvGuid.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace OvTest {

// `media` keeps the clip's item (made on the first call); `adjust` changes
// the file's record before the file is made.
inline OvProgramFileItem *placeClip(OvProgramItem *program, const PointRect &at, std::unique_ptr<OvFileMediaItem> &media,
                                    const QString &folder,
                                    const std::function<void(st_ProgramFileInfoStru &)> &adjust = {})
{
    if (!media) {
        const QString clip = QDir(folder).filePath(QStringLiteral("numbers.mp4"));
        EXPECT_TRUE(MediaTest::makeMediaOnce(clip, {"-f", "lavfi", "-i", "testsrc=s=320x180:r=25:d=2", "-c:v",
                                                    "libx264", "-pix_fmt", "yuv420p"}));
        media = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), clip);
        EXPECT_TRUE(media->initialize());
    }
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media.get());
    record.position = at;
    if (adjust)
        adjust(record);
    auto file = OvProgramFileKinds::makeFile(record, media.get(), nullptr);
    EXPECT_TRUE(program->addProgFile(program->getLayer(0), file, true));
    return file.get();
}

} // namespace OvTest
