#pragma once
// The setting panel's page of a file placed on a program: its name, lock,
// layer order, office pages, main-file state, play and end modes, time cut,
// speed, volume, sound card, position, size, rotation, opacity, colour,
// clip, mirror, time-code output and one panel per render effect of its
// rectangle. The page changes nothing itself: every edit runs a
// program-file command on a copy of the file's record, which every station
// applies, and the page shows the values again when the file announces the
// change (1274 with the changed groups' mask, 1451 for its rectangle).
#include "ui/propertypanels/OvProgramFileArgPageForm.h"

#include "programs/st_ProgramFileInfoStru.h"

#include <QMap>
#include <QPointer>
#include <QLineEdit>
#include <QWidget>

#include <functional>

class OvEditThrottle;
class OvEffectPanelBase;
class OvMediaItemBase;
class OvProgramFileItem;
class OvProgramItem;
class OvPrePlanMediaItem;
class OvRenderRectBase;
class QAbstractButton;
class QButtonGroup;
class OvSlider;
class QLabel;
class QLineEdit;
class QStackedWidget;

class OvProgramFileArgPage : public QWidget
{
    Q_OBJECT
public:
    enum Message {
        CurrentFileChanged = 1004,
        LockChanged = 1106,
        ProjectClosing = 1159,
        ProjectClosed = 1160,
        FileRemoved = 1261,
        ProgramStopped = 1265,
        FileChanged = 1274,
        EffectAdded = 1296,
        EffectRemoved = 1297,
        EffectChanged = 1298,
        EffectsAdded = 1299,
        RectChanged = 1451,
        TimeLineFileChanged = 1501,
        MediaChanged = 1605,
        PrePlanOpened = 1701,
        PrePlanMoved = 1706,
        TimeCodeSendChanged = 2620,
        TimeCodeOffsetChanged = 2621,
        SoundCardsChanged = 3401,
    };
    // Media kinds (bits of the media type) the page tells apart.
    enum Kind : unsigned long {
        VideoKind = 0x1,
        AudioKind = 0x2,
        PptKind = 0x40,
        PlayListKind = 0x400,
        LotteryKind = 0x1000000,
        TimedMedia = 0x3,
        SpeedMedia = 0x403,
        NoAlphaMedia = 0x402,
        OfficeMedia = 0xe040,
        NoCountMedia = 0x69fcbafc,
        SilentMedia = 0x397c0a14,
    };
    // Bits of the 1274 change mask.
    static constexpr qint64 GeometryChanged = 0x200;
    static constexpr qint64 TimeSettingsChanged = 0x807;
    static constexpr qint64 AudioChanged = 0x1000;
    static constexpr qint64 OfficeChanged = 0x2000;
    static constexpr qint64 LockStateChanged = 0x400;
    static constexpr qint64 MainFileChanged = 0x8000000000000LL;
    static constexpr qint64 PictureChanged = 0x8058;
    static constexpr qint64 TimeCodeChanged = 0x10000;
    // The canvas every position and size lies on.
    static constexpr int canvasWidth = 49920;
    static constexpr int canvasHeight = 27904;

    explicit OvProgramFileArgPage(QStackedWidget *parent = nullptr);
    ~OvProgramFileArgPage() override;

    OvProgramFileArgPageForm *form() { return &ui; }
    OvProgramFileItem *boundFile() const;
    bool isLoading() const { return m_loading; }
    bool isTimeLineMode() const { return m_timeLineMode; }
    QLabel *coverLabel() const { return m_cover; }
    const QList<QObject *> &blockableControls() const { return m_blockable; }
    OvEffectPanelBase *effectPanel(int type) const { return m_effectPanels.value(type); }
    // The change bit of each effect type's parameters in the 1274 mask.
    static const QMap<qint64, int> &effectChangeFlagTypes();
    // Binds the page to the file (null: to none), as message 1004 does.
    void bindFile(OvProgramFileItem *file);

public slots:
    int addUpdateUser();
    int removeUpdateUser();

    void onVolumeChanged();
    void onRotateAngleChanged();
    void onTimeChange();
    void onTimeCutEffectiveDetector();
    void onLineEditBeginTimeChange();
    void onLineEditLengthChange();
    void onPositionChange();
    void onBtnVolumeClicked();
    void onBtnLockClicked();
    void onFileAlphaClicked();
    void onYCStretchClicked();
    void onBtnMoveToTopLayerClicked();
    void onBtnMoveToButtonLayerClicked();
    void onBtnMoveUpLayerClicked();
    void onBtnMoveDownLayerClicked();
    void onPlayFromBeginWhenSwitchClicked();
    void onComboBoxEndModeCurIndexChanged(int index);
    void onComboBoxPlayModeCurIndexChanged(int index);
    void onComboBoxJumpResourceNameCurIndexChanged(int index);
    void onPlayCountChanged();
    void onLineEditPageChanged();
    void onBtnPrevPageClicked();
    void onBtnNextPageClicked();
    void onStartPageChanged();
    void onBtnPlayPauseClicked();
    void onMainFileSwitchClicked();
    void onBtnAcquireStartTimeClicked();
    void onBtnAcquireEndTimeClicked();
    void onStartPageSettingModeChanged();
    void onCheckBox_enableTimeCutClicked();
    void onCheckBox_enableOutputPageClicked();
    void onLineEditPixSizeChanged();
    void onBtnRestoreStartTimeClicked();
    void onBtnRestoreEndTimeClicked();
    void onBtnRestoreRotateClicked();
    void onCheckBoxKeepAspect();
    void onCheckBoxTransparent();
    void onBrightContrastSatuChagnge();
    void onClipChange();
    void onClipModeChange();
    void onMirrorChange();
    void onBtnRestoreClipClicked();
    void onBtnRestoreHSLAClicked();
    void onBtnRestoreMirrorClicked();
    void onOpacityChanged();
    void onComboBoxSoundCardCurIndexChanged(int index);
    void onBtnChannelMappingRestoreClicked();
    void onBtnnSoundChannelSetClicked();
    void onTimeCodeSendChanged();
    void onTimeCodeEditingFinished();
    void onComboBoxcmbOfficeDispModelCurIndexChanged(int index);
    void onSpeedUpChanged();
    void onTimeLineEffectSet() {}

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A pre-plan of this data type is a time line, which drives its files.
    static constexpr int timeLineDataType = 1;
    // The end mode that plays the pre-plan named in the file's record.
    static constexpr int chosenPrePlanEndMode = 3;

    // Construction.
    void hideUnusedRows();
    void fillModeCombos();
    void setValidators();
    void registerBlockable();
    void decorate();
    void connectFolding();
    void connectEdits();
    void connectPictureEdits();
    void fillSoundCards();

    // Binding and loading.
    void subscribeFile();
    void unsubscribeFile();
    void fullLoad(bool withEffects);
    void reloadByMask(qint64 mask);
    void showPlayMode(int mode);
    void showEndMode(int mode);
    void refillPrePlanList();
    void showJumpTarget(const QString &id);
    void loadName();
    void loadOffice();
    void loadAudio();
    void loadTime();
    void loadGeometry();
    void loadPicture();
    void loadClipControls();
    void loadMainFile();
    void loadTimeCode();
    void loadEffects();
    void loadEffectPanel(int type);
    OvEffectPanelBase *panelOf(int type);
    void refreshEnableState();
    void applyKeyFrameLocks(bool locked);
    void clearControls();
    void unbind(bool clear);
    void blockControls(bool block);
    void showMediaName(OvMediaItemBase *media);

    // Helpers of the edits.
    bool editable() const;
    // The field's text as an integer (0 when it is none).
    static int intOf(const QLineEdit *edit, bool *ok = nullptr) { return edit->text().toInt(ok); }
    st_ProgramFileInfoStru recordCopy() const;
    void baseSetting(qint64 mask, const st_ProgramFileInfoStru &record);
    // A copy of the file's record with the change made, sent with the mask.
    void sendChange(qint64 mask, const std::function<void(st_ProgramFileInfoStru &)> &change);
    void refuse(const QString &title, const QString &text);
    qint64 mediaDuration() const;
    int mediaWidth() const;
    int mediaHeight() const;
    int officePageCount() const;
    OvProgramItem *fileProgram() const;
    OvPrePlanMediaItem *filePrePlan() const;
    OvRenderRectBase *fileRect() const;
    PointRect fileCorners() const;
    void changeRect(const PointRect &corners, float angle);
    void commitSize();
    bool pairSliderAndText(OvSlider *slider, QLineEdit *edit, int &value);
    void sendVolume(int volume);
    void sendOpacity(int percent);
    void sendPicture(const st_ProgramFileInfoStru &record);
    void rangeClipControls(const st_ProgramFileInfoStru &record);
    bool otherFileSendsTimeCode(OvPrePlanMediaItem *prePlan) const;
    void throttled(OvEditThrottle *throttle, bool sliderHeld, std::function<void()> change);

    OvProgramFileArgPageForm ui;
    QPointer<QObject> m_fileGuard;
    OvProgramFileItem *m_file = nullptr;
    QString m_fileGuid;
    OvRenderRectBase *m_rect = nullptr;
    bool m_loading = false;
    int m_updateUsers = 0;
    bool m_locked = false;
    bool m_timeLineMode = false;
    int m_playMode = 0;
    qint64 m_cutStart = 0;
    qint64 m_cutEnd = 0;
    QList<QObject *> m_blockable;
    QMap<int, OvEffectPanelBase *> m_effectPanels;
    QLabel *m_cover = nullptr;
    QButtonGroup *m_clipModes = nullptr;
    QButtonGroup *m_startPageModes = nullptr;
    OvEditThrottle *m_volumeThrottle = nullptr;
    OvEditThrottle *m_opacityThrottle = nullptr;
    OvEditThrottle *m_pictureThrottle = nullptr;
    OvEditThrottle *m_speedThrottle = nullptr;
};
