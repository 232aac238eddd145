#pragma once
// What the plan dialogs' tests share: a media library with a media group
// (videos and pictures of small files, made ready), a pre-plan library and
// a play-list group, the settings store in a temporary folder, and a note
// of the boxes that the dialogs show.
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramItem.h"

#include "dialogs/OvFrameDialog.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvDialogAutoAnswer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace PlanDialogsTest {

// The title and texts of a box, taken before it is closed with its Ok.
struct SeenBox
{
    QString title;
    QStringList texts;
};

inline OvDialogAutoAnswer::Answer noteBox(QList<SeenBox> &seen)
{
    return [&seen](QWidget *dialog) {
        SeenBox box;
        auto *frame = qobject_cast<OvFrameDialog *>(dialog);
        if (!frame)
            frame = dialog->findChild<OvFrameDialog *>();
        box.title = frame ? frame->windowTitle() : dialog->windowTitle();
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                box.texts.append(label->text());
        seen.append(box);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    };
}

struct LibraryFixture : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        media = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        prePlans = manager.createGroup(createGuid(), QStringLiteral("播放预案"), 8, nullptr, -1, false, true);
        playLists = manager.createGroup(createGuid(), QStringLiteral("播放列表"), 2, nullptr, -1, false, true);
    }
    QString file(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray(16, 'x'));
        return path;
    }
    void settle()
    {
        for (int turn = 0; turn < 2000 && manager.initialisationsPending(); ++turn) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        QCoreApplication::sendPostedEvents();
    }
    // A ready item of the kind with that duration.
    OvMediaItemBase *media_(int type, const QString &name, qint64 durationMs, OvMediaGroup *into = nullptr)
    {
        const QString suffix = type == MT_Picture ? QStringLiteral(".png") : QStringLiteral(".mp4");
        OvMediaItemBase *item = manager.addMediaFile(into ? into : media, name, type, file(name + suffix), 16);
        settle();
        item->setInitState(IS_Ready);
        item->record()->duration = durationMs;
        return item;
    }
    OvMediaItemBase *video(const QString &name, qint64 durationMs = 8000, OvMediaGroup *into = nullptr)
    {
        return media_(MT_Video, name, durationMs, into);
    }
    OvMediaItemBase *picture(const QString &name, qint64 durationMs = 10000, OvMediaGroup *into = nullptr)
    {
        return media_(MT_Picture, name, durationMs, into);
    }
    OvPrePlanMediaItem *prePlan(const QString &name, OvMediaGroup *into = nullptr)
    {
        OvDataPack element;
        element.setName("PrePlan");
        element.setValue("name", name);
        element.setValue("guid", createGuid());
        element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
        return dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(into ? into : prePlans, element));
    }

    QTemporaryDir dir;
    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;
    OvMediaGroup *prePlans = nullptr;
    OvMediaGroup *playLists = nullptr;
    OvDialogAutoAnswer answers;
};

} // namespace PlanDialogsTest
