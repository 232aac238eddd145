#pragma once
// A canvas editor on the real player core, showing a stage on which a
// program places pictures generated for the test as program media, each an
// edit rectangle with a border frame; and a stand-in for the command that
// stores new areas of program media (type 510), which records each command
// it is asked to build.
#include "StageTestSupport.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"
#include "stage/OvStageItem.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "datapack/OvDataPack.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace StageTest {

// Records every rectangle-change command built while it lives.
class RecordingChangeBuilder
{
public:
    struct Recorded : OvCMD::OvCommandBase
    {
        explicit Recorded(QList<QList<OvRenderEditChangeItem>> *runs, const OvDataPack &pack) : runs(runs)
        {
            bool ok = false;
            items = OvRenderRectChangeArgs::unpack(pack, &ok);
            valid = ok;
        }
        void redo() override { runs->append(items); }
        void undo() override {}
        int type() const override { return OvRenderEditWidget::changeRenderRectCommand; }
        bool isLocalExecution() const override { return true; }
        QList<QList<OvRenderEditChangeItem>> *runs;
        QList<OvRenderEditChangeItem> items;
        bool valid = false;
    };

    RecordingChangeBuilder()
    {
        OvCMD::unregisterCommandBuilder(OvRenderEditWidget::changeRenderRectCommand);
        OvCMD::registerCommandBuilder(OvRenderEditWidget::changeRenderRectCommand,
                                      [this](const OvDataPack &pack) -> OvCMD::CommandPtr {
                                          ++built;
                                          return std::make_shared<Recorded>(&runs, pack);
                                      });
    }
    ~RecordingChangeBuilder() { OvCMD::unregisterCommandBuilder(OvRenderEditWidget::changeRenderRectCommand); }

    int built = 0;
    QList<QList<OvRenderEditChangeItem>> runs;   // the entries of each run, in order
};

// A picture of the size in one colour with a darker frame and its number.
inline bool makePicture(const QString &path, int width, int height, const QColor &colour, int number)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(colour.darker(180), 8));
    painter.drawRect(4, 4, width - 8, height - 8);
    QFont font;
    font.setPixelSize(height / 2);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    painter.end();
    return image.save(path, "PNG");
}

struct CanvasEditorFixture
{
    QTemporaryDir dir;
    std::unique_ptr<OvStageItem> stage;
    std::unique_ptr<OvProgramItem> program;
    std::vector<std::unique_ptr<OvFileMediaItem>> media;
    std::vector<std::shared_ptr<OvProgramFileItem>> files;
    std::shared_ptr<OvProgramLayerItem> layer;
    std::unique_ptr<OvRenderEditWidget> editor;

    // A stage of the id with a program; the editor is made, not shown.
    bool build(const QString &stageId = OvStageItem::preeditGuid)
    {
        IVideoPlayerCOM *player = RealBinding::player();
        if (!player)
            return false;
        stage = std::make_unique<OvStageItem>(stageId, QStringLiteral("Edit"));
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("Pictures"));
        if (!program->createProgCoreObj(player))
            return false;
        program->open(stage.get(), true);
        layer = program->addLayer(createGuid(), QStringLiteral("layer 1"), 0);
        editor = std::make_unique<OvRenderEditWidget>();
        editor->buildEditToolBar();
        return program->renderCanvas() != nullptr;
    }

    // A picture file placed at the area, added to the editor with a border.
    OvRenderRectBase *addPicture(const QRectF &area, const QColor &colour, int flags = OvRenderEditWidget::AllEditFlags)
    {
        const int number = int(files.size()) + 1;
        const QString path = dir.filePath(QStringLiteral("picture%1.png").arg(number));
        if (!makePicture(path, int(area.width()), int(area.height()), colour, number))
            return nullptr;
        media.push_back(std::make_unique<OvFileMediaItem>(MT_Picture, createGuid(), path));
        if (!media.back()->initialize())
            return nullptr;
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media.back().get());
        record.position = OvPointRectGeometry::rectAt(area.x(), area.y(), area.width(), area.height());
        auto file = OvProgramFileKinds::makeFile(record, media.back().get(), nullptr);
        if (!file || !program->addProgFile(layer.get(), file, true) || !file->hasRect())
            return nullptr;
        files.push_back(file);
        OvRenderRectBase *rect = file->renderRect();
        if (rect)
            editor->addEditRect(rect, 1, flags, false, true);
        return rect;
    }

    // Sizes the editor so that its render area has the size, and shows it.
    void showWithRenderArea(int width, int height)
    {
        editor->resize(width + 60, height + 40);
        editor->show();
        QApplication::processEvents();
        QFrame *area = editor->renderArea();
        editor->resize(width + editor->width() - area->width(), height + editor->height() - area->height());
        QApplication::processEvents();
    }

    void tearDown()
    {
        editor.reset();
        files.clear();
        if (program)
            program->close();
        program.reset();
        stage.reset();
        media.clear();
    }
};

} // namespace StageTest
