#pragma once
// The setting panel's page of one window of the W6 processor: the file item
// of a W6 program that the program editor selected. The page locks the item,
// changes its layer order, chooses what the window shows when its signal is
// lost, and sets its position, size, opacity and crop. It changes nothing
// itself: every edit runs a program-file command, and the page shows the
// item again when the item, its rectangle or its effects report the change.
//
// While a slider is held the run-time flag "RT_MousePressInW6Canvas" is set,
// so the W6 program updates only the canvas; the release (or anything that
// ends the hold: hiding, focus loss, a lost grab) clears it and sends the
// held slider's effect once more, which writes the device once.
#include "media/OvEffectTypes.h"

#include <QPointer>
#include <QWidget>

class OvProgramFileItem;
class OvRenderRectBase;
class OvSlider;
class QAbstractButton;
class QButtonGroup;
class QDoubleSpinBox;
class QFrame;
class QIntValidator;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;
namespace OvUILIB {
class OvIntValidator;
class OvToolButton;
}

class W6InputSrcArgPage : public QWidget
{
    Q_OBJECT
public:
    enum Message {
        SelectionChanged = 1004,
        FileRemoved = 1261,
        FileChanged = 1274,
        EffectChanged = 1298,
        RectChanged = 1451,
    };
    enum ChangeFlag { LostSignalChanged = 256, LockChanged = 1024 };
    enum LayerCommand { ToTop = 1588, ToBottom = 1589, Down = 1590, Up = 1591 };
    enum EffectType { HslaEffect = 25, ClipEffect = 26 };
    enum ClipMode { ByProportion = 1, ByPixels = 2 };
    static constexpr unsigned long virtualKind = 0x4000000;
    static constexpr int largestPlacement = 15000;

    explicit W6InputSrcArgPage(QWidget *parent = nullptr);
    ~W6InputSrcArgPage() override;

    // The item shown, looked up by its GUID; null when none is bound or
    // the bound one is gone.
    OvProgramFileItem *boundItem() const;
    int clipMode() const { return m_clipMode; }
    const QList<RenderEffectParam> &opacityParams() const { return m_opacityParams; }
    const QList<RenderEffectParam> &clipParams() const { return m_clipParams; }
    // Whether the page set "RT_MousePressInW6Canvas" for a held slider.
    bool holdsSlider() const { return m_heldSlider != nullptr; }

public slots:
    void onPositionChange();
    void onClipModeChange();
    void onLostSigSrcState();
    void onRstCut();
    void onBtnLockClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void setPictures();
    void connectControls();
    void bindItem(OvProgramFileItem *item);
    void unbindItem();
    bool isBoundSender(const QObject *sender, const QString &senderGuid) const;
    void refreshFromItem();
    void showEmpty();
    void showEffects(OvProgramFileItem *item);
    void applyClipParams(const QList<RenderEffectParam> &params);
    void applyClipMode(int mode);
    void setEditSignalsBlocked(bool blocked);
    // The mode the crop is shown and edited in: pixels only when the
    // source has a size.
    int shownClipMode() const;
    bool hasSourceSize() const;
    void onLayerButton(QAbstractButton *button);
    void changeClipSide(const char *side, double value, bool vertical);
    void changeOpacity(double percent);
    void sendEffect(int type);
    void commitPosition(QObject *field);
    void pressSlider(QObject *slider);
    void releaseSlider();
    void endHold(int type);

    QString m_boundGuid;
    QPointer<OvProgramFileItem> m_boundItem;
    // The rectangle the item had when it was bound, with its registry id,
    // so a later rectangle at the same address is not taken for it.
    const OvRenderRectBase *m_boundRect = nullptr;
    int m_boundRectId = -1;
    QList<RenderEffectParam> m_opacityParams;
    QList<RenderEffectParam> m_clipParams;
    QList<QWidget *> m_blockedControls;
    int m_clipMode = ByProportion;
    QObject *m_heldSlider = nullptr;
    QIntValidator *m_positionValidator = nullptr;
    OvUILIB::OvIntValidator *m_sizeValidator = nullptr;

public:
    // The form's objects, by their object names.
    QVBoxLayout *verticalLayout = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QFrame *frame_name = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_nameText = nullptr;
    OvUILIB::OvToolButton *btn_Lock = nullptr;
    QFrame *frame_layer = nullptr;
    QLabel *label_15 = nullptr;
    OvUILIB::OvToolButton *btnMoveToTopLayer = nullptr;
    OvUILIB::OvToolButton *btnMoveToButtonLayer = nullptr;
    OvUILIB::OvToolButton *btnMoveUpLayer = nullptr;
    OvUILIB::OvToolButton *btnMoveDownLayer = nullptr;
    QFrame *frame_sigLost = nullptr;
    QLabel *label_2 = nullptr;
    QRadioButton *radio_blackScreen = nullptr;
    QRadioButton *radio_stopLastFrame = nullptr;
    QFrame *frame_pos = nullptr;
    QLabel *label_pos = nullptr;
    QLabel *label_xPos = nullptr;
    QLineEdit *lineEdit_X = nullptr;
    QLabel *label_yPos = nullptr;
    QLineEdit *lineEdit_Y = nullptr;
    QFrame *frame_size = nullptr;
    QLabel *label_size = nullptr;
    QLabel *label_width = nullptr;
    QLineEdit *lineEdit_W = nullptr;
    QLabel *label_hight = nullptr;
    QLineEdit *lineEdit_H = nullptr;
    QFrame *frame_alpha = nullptr;
    QLabel *label = nullptr;
    OvSlider *slider_alpha = nullptr;
    QSpinBox *spinBox_alpha = nullptr;
    QFrame *frame_cut = nullptr;
    QLabel *label_7 = nullptr;
    QRadioButton *radio_Rate = nullptr;
    QRadioButton *radio_Pixel = nullptr;
    OvUILIB::OvToolButton *btn_rstCut = nullptr;
    QFrame *frame_cutUp = nullptr;
    QLabel *label_3 = nullptr;
    OvSlider *slider_Top = nullptr;
    QDoubleSpinBox *spin_Top = nullptr;
    QFrame *frame_cutDown = nullptr;
    QLabel *label_4 = nullptr;
    OvSlider *slider_Bottom = nullptr;
    QDoubleSpinBox *spin_Bottom = nullptr;
    QFrame *frame_cutLeft = nullptr;
    QLabel *label_5 = nullptr;
    OvSlider *slider_Left = nullptr;
    QDoubleSpinBox *spin_Left = nullptr;
    QFrame *frame_cutRight = nullptr;
    QLabel *label_6 = nullptr;
    OvSlider *slider_Right = nullptr;
    QDoubleSpinBox *spin_Right = nullptr;
    QButtonGroup *buttonGroup = nullptr;
    QButtonGroup *buttonGroup_2 = nullptr;
};
