#pragma once
// The setting panel's page of the selected pre-plan: its name, shortcut,
// fades, invoke type, time-code output and file list. The page changes
// nothing itself: every edit runs a pre-plan command, and the page redraws
// from the pre-plan when the command announces the change (1708).
#include "programs/st_ProgramFileInfoStru.h"

#include <QPointer>
#include <QWidget>

class OvDynamicMenu;
class OvMediaInfoItem;
class OvPrePlanMediaItem;
class OvShortcutsDlg;
class QButtonGroup;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QTimeEdit;
class QVBoxLayout;
namespace OvUILIB {
class OvToolButton;
}

class OvPrePlanInfoPage : public QWidget
{
    Q_OBJECT
public:
    enum Message {
        ProjectOpened = 1158,
        ProjectClosing = 1159,
        ItemSelected = 1275,
        EndModeMenuAsked = 1276,
        ShowSettingPage = 1292,
        ItemRemoving = 1602,
        ItemNameChanged = 1605,
        FileStateChanged = 1628,
        AttributesChanged = 1708,
        TimeCodeSendChanged = 2622,
        TimeCodeOffsetChanged = 2623,
        TimeCodeLoopChanged = 2624,
    };
    static constexpr int nameLength = 20;
    static constexpr qint64 defaultLoopPeriod = 600000;

    explicit OvPrePlanInfoPage(QWidget *parent = nullptr);
    ~OvPrePlanInfoPage() override;

    void showPrePlan(OvPrePlanMediaItem *prePlan);
    void clearFiles();

    OvPrePlanMediaItem *currentPrePlan() const;
    OvMediaInfoItem *currentFile() const { return m_currentFile; }
    const QList<OvMediaInfoItem *> &fileRows() const { return m_fileRows; }
    QListWidget *fileList() const { return m_fileList; }
    // Milliseconds of a time edit's time, and the time of milliseconds.
    static qint64 msOfTime(const QTime &time);
    static QTime timeOfMs(qint64 ms);
    // The two file menus, built for a row as the page shows them; the
    // caller runs and deletes them.
    OvDynamicMenu *buildFileMenu(OvMediaInfoItem *row);
    OvDynamicMenu *buildEndModeMenu(OvMediaInfoItem *row);

public slots:
    void onProPlanNameEditingFinished();
    void onShortCutEditingFinished(const QString &text);
    void onShortCutUpdate(const QString &text);
    void onOpenModeChanged();
    void onTimeCodeSendChanged();
    void onTimeCodeLoopChanged();
    void onTimeCodeEditingFinished();
    void onTimeCodeLoopEditingFinished();
    void onCutDurationChanged();

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void connectControls();
    void fillFields(OvPrePlanMediaItem *prePlan);
    void fillFileRows(OvPrePlanMediaItem *prePlan);
    void addFileRows(OvPrePlanMediaItem *prePlan);
    void blankFields();
    void followPrePlan(OvPrePlanMediaItem *prePlan);
    void dropPrePlan();
    bool isShownPrePlan(const void *item) const;
    void onItemSelected(void *item);
    void onItemRemoving(void *item);
    void runMenu(OvDynamicMenu *menu);
    void addJumpTargets(OvDynamicMenu *menu, OvMediaInfoItem *row);
    void setTimeCodeOffset(qint64 ms);
    void setLoopPeriod(qint64 ms);
    void sendTimeCodeLoop();

    QPointer<OvPrePlanMediaItem> m_currentPrePlan;
    QPointer<OvMediaInfoItem> m_currentFile;
    QList<OvMediaInfoItem *> m_fileRows;
    QMetaObject::Connection m_shortcutFollow;

public:
    // The form's controls, by their object names.
    QScrollArea *scrollArea_prePlanMediaInfo = nullptr;
    QFrame *frame_playmode = nullptr;
    QFrame *frame_timecode_arg0 = nullptr;
    QFrame *frame_timecode_arg1 = nullptr;
    QLabel *label_proPlanName = nullptr;
    QLineEdit *lineEdit_proPlanName = nullptr;
    QLabel *label_proPlanName_2 = nullptr;
    OvShortcutsDlg *lineEdit_shortCut = nullptr;
    QLabel *label_proPlanEffect_3 = nullptr;
    QDoubleSpinBox *dbSpin_InDuration = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_proPlanEffect = nullptr;
    QDoubleSpinBox *dbSpin_OutDuration = nullptr;
    QLabel *label = nullptr;
    QLabel *label_playMode = nullptr;
    OvUILIB::OvToolButton *btnNormal = nullptr;
    OvUILIB::OvToolButton *btnInsert = nullptr;
    QButtonGroup *openModeGroup = nullptr;
    OvUILIB::OvToolButton *btn_FoldTimeCode = nullptr;
    QLabel *label_EffName_8 = nullptr;
    OvUILIB::OvToolButton *btn_TimeCodeSend = nullptr;
    QLabel *label_EffName_7 = nullptr;
    QTimeEdit *te_timeCodeOffset = nullptr;
    OvUILIB::OvToolButton *btn_TimeCodeLoop = nullptr;
    QTimeEdit *te_timeCodeLoop = nullptr;
    OvUILIB::OvToolButton *btn_FoldFileList = nullptr;
    QLabel *label_EffName_9 = nullptr;
    QVBoxLayout *verticalLayout_prePlanMediaInfo = nullptr;

private:
    QListWidget *m_fileList = nullptr;
};
