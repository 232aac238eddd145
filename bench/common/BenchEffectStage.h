#pragma once
// For the effect benches: the host's effect table and every effect panel
// registered, and a program of the installed software core opened on the
// real output stage with one layer, on which pictures are placed (their
// record as the program editor makes it) at a spot of the stage. Install
// the core first (BenchSoftwareCore).
#include "common/BenchPictureItem.h"

#include "effects/panels/OvEffectPanelRegistry.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/OvVideoPlayerBinding.h"

#include "OvHostEffectTable.h"
#include "OvHostStageRegistry.h"
#include "safeobject/OvGuid.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

class BenchEffectStage
{
public:
    // False when the stage or the program cannot be made.
    bool open()
    {
        OvHostEffectTable::fill(g_EffectStringList(), g_EffectTimeLineMap());
        registerEffectPanels();
        OvSetStageRegistry(new OvHostStageRegistry(
            [](const QString &id, const QString &name) -> OvStageItem * { return OvCreateStage(&id, &name); }));
        OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        m_picture = benchPictureItem(m_dir.path());
        m_program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("bench"));
        if (!real || !m_program->createProgCoreObj(OvVideoPlayerLoader::instance()->player()))
            return false;
        m_program->open(real, true);
        m_layer = m_program->addLayer(createGuid(), QStringLiteral("layer"), 0).get();
        return true;
    }
    // The picture placed 320 x 180 at (x, y); null (said on stderr) when it
    // was not.
    OvProgramFileItem *placePicture(int x, int y)
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), m_picture.get());
        record.position = OvPointRectGeometry::rectAt(x, y, 320, 180);
        auto file = OvProgramFileKinds::makeFile(record, m_picture.get(), nullptr);
        if (!m_program->addProgFile(m_layer, file, true) || !file->hasRect()) {
            std::fprintf(stderr, "the picture was not placed\n");
            return nullptr;
        }
        return file.get();
    }
    ~BenchEffectStage()
    {
        if (m_program)
            m_program->close();
        m_program.reset();
        OvStageManager::instance()->setImplementation({});
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<OvFileMediaItem> m_picture;
    std::unique_ptr<OvProgramItem> m_program;
    OvProgramLayerItem *m_layer = nullptr;
};
