#pragma once
// The capture device page: the operator picks a video capture device or a
// capture card, an optional sound source, and the input, colour format,
// resolution and frame rate; the page returns the five texts a capture item
// is made from (CaptureMediaParam). Devices are listed first, then cards:
// with N devices, entry i < N is device i and entry i >= N card i - N. On a
// card the resolution and frame-rate lists follow each other through the
// card's modes. Opened by the media library panel to add an item, and on an
// item to edit it (setParam with its CaptureMediaEditParam record): OK is
// then refused while the item's device is not connected.
#include "dialogs/OvDialogContentBase.h"

#include "features/creation/CaptureMediaEditParam.h"
#include "features/creation/CaptureMediaParam.h"
#include "features/creation/OvCaptureSourceLists.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class OvAddCaptureMediaDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAddCaptureMediaDlg(QWidget *parent = nullptr);
    ~OvAddCaptureMediaDlg() override;

    // param: a QVariantList * edit record (CaptureMediaEditParam).
    void setParam(void *param) override;
    // result: a QStringList * that takes the five texts; left alone while
    // no device is current.
    void getParam(void *result) override;
    bool onOk() override;

    // The lists' entries "默认" (the device's own choice) and "空" (none).
    static QString defaultText();
    static QString noneText();

    void setEditRecord(const CaptureMediaEditParam &record);
    CaptureMediaParam result();
    bool hasCurrentDevice() const;

public slots:
    void onSelectedDevChanged(int index);
    void onFpsIndexChanged(const QString &text);
    void onResolusionIndexChanged(const QString &text);
    void onColorIndexChanged(const QString &text);
    void onSetDevice();

private:
    void buildForm();
    void connectLists();
    void fillDeviceLists();
    void clearFormatLists();
    void fillVideoDevice(const CaptureLists::VideoDevice &device);
    void fillCard(const CaptureLists::Card &card);
    const CaptureLists::Card *currentCard() const;
    // The card's texts of the other list for modes whose `by` text matches.
    QStringList cardModeTexts(const QString &text, bool byFrameRate) const;
    void followList(QComboBox *other, const QStringList &offered);
    void setAudioForEdit(const CaptureMediaEditParam &record, int audioIndex);
    CaptureMediaParam deviceResult(const CaptureLists::VideoDevice &device) const;
    CaptureMediaParam cardResult(const CaptureLists::Card &card) const;
    QString settingsText() const;
    // The names the chosen sources would carry into their source texts.
    QStringList chosenNames() const;

    QList<CaptureLists::VideoDevice> m_videos;
    QList<CaptureLists::AudioDevice> m_audios;
    QList<CaptureLists::Card> m_cards;

    QLineEdit *editName = nullptr;
    QComboBox *cmbDevice = nullptr;
    QComboBox *cmbInput = nullptr;
    QComboBox *cmbColor = nullptr;
    QComboBox *cmbResolusion = nullptr;
    QComboBox *cmbFPS = nullptr;
    QComboBox *cmbAudio = nullptr;
    QPushButton *btn_Sett = nullptr;
};
