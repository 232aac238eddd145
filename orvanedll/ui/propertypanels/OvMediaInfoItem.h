#pragma once
// One row of the pre-plan page's file list. It works on its own copy of the
// file record; a menu command changes the copies (of its clones and, for a
// few commands, of its sibling rows) and then sends the records of all rows
// in one pre-plan command, after which the page rebuilds every row.
#include "programs/st_ProgramFileInfoStru.h"

#include <QList>
#include <QVariantList>
#include <QPointer>
#include <QWidget>

class OvMediaInfoWidget;
class OvMediaItemBase;
class OvPrePlanMediaItem;

class OvMediaInfoItem : public QWidget
{
    Q_OBJECT
public:
    using Rows = QList<OvMediaInfoItem *>;
    static constexpr int nameChangedMessage = 1605;
    static constexpr int endModeMenuMessage = 1276;
    enum MenuId {
        MuteAction = 1548,
        LoopAction = 1550,
        FreezeAction = 1551,
        StopAction = 1552,
        NextPrePlanAction = 1553,
        ChosenPrePlanMenu = 1554,
        ContinueAction = 1557,
        FromStartAction = 1558,
        MainFileAction = 1600,
        firstTargetAction = 20480,
    };

    explicit OvMediaInfoItem(const st_ProgramFileInfoStru &record, QWidget *parent = nullptr);
    ~OvMediaInfoItem() override;

    void setPrePlan(OvPrePlanMediaItem *prePlan);
    void setRows(const Rows *rows) { m_rows = rows; }
    // The jump targets (pre-plan GUIDs) the menu showed, by index, and the
    // number of pre-plans under the pre-plans library when it was built.
    void setJumpTargets(const QStringList &guids, int prePlanCount)
    {
        m_jumpTargets = guids;
        m_prePlanCount = prePlanCount;
    }
    // The pre-plans anywhere under the pre-plans library; -1 without it.
    static int prePlanCount();
    const st_ProgramFileInfoStru &record() const { return m_record; }
    OvMediaInfoWidget *content() const { return m_content; }

    bool isMenuItemVisible(int id) const;
    bool isMenuItemChecked(int id) const;
    void onMenuAction(int id);
    // The records of all rows, the main file first, the others in list order.
    QList<st_ProgramFileInfoStru> recordsToSend() const;
    // The pre-plans a file may switch to, in menu order: (menu text, GUID).
    static QList<QPair<QString, QString>> jumpTargets();
    // Their GUIDs alone.
    static QStringList jumpTargetIds();

public slots:
    void showEndModeMenu();
    void fileContinueSetting(bool on);
    void thumbnailChangedSlot();

protected:
    void customEvent(QEvent *event) override;

private:
    void showRecord();
    bool isLostOrFailed() const;
    QString playTimeText() const;
    // The rows a change applies to: the clones of this file, or this row.
    QList<OvMediaInfoItem *> clones();
    QList<OvMediaInfoItem *> others() const;
    void resetOtherJumps();
    void toggleMute();
    void setEndModeOnClones(int endMode);
    void setMainFile();
    void jumpTo(int index);
    // What the menus may change in every row, to tell whether anything did.
    QList<QVariantList> menuFields() const;
    void sendIfChanged(const QList<QVariantList> &before) const;
    void sendRecords() const;
    static void ensureFinitePlayMode(st_ProgramFileInfoStru &record);

    st_ProgramFileInfoStru m_record;
    OvMediaInfoWidget *m_content = nullptr;
    const Rows *m_rows = nullptr;
    QPointer<OvPrePlanMediaItem> m_prePlan;
    QPointer<OvMediaItemBase> m_media;
    QStringList m_jumpTargets;
    int m_prePlanCount = -1;
};
