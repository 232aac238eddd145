#pragma once
// The properties of a video, audio, picture or office item of the library:
// name, file location, duration and size, and by the item's kind its video
// coding, resolution and audio coding; "点击查看更多参数" opens the file's
// full technical report (OvAVPropertyMoreDlg). Read only: it changes
// nothing. setParam takes the OvMediaItemBase to show.
#include "dialogs/OvDialogContentBase.h"

class OvMediaItemBase;
class QLabel;

class OvAVPropertyDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    // The kinds with a video coding, a resolution and an audio coding.
    static constexpr int videoCodingKinds = 0x1;
    static constexpr int resolutionKinds = 0xe045;
    static constexpr int audioCodingKinds = 0x3;

    explicit OvAVPropertyDlg(QWidget *parent = nullptr);
    ~OvAVPropertyDlg() override;

    void setParam(void *param) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QLabel *addRow(const char *captionName, const QString &caption, const char *valueName, bool wrap);
    void showMore();

    OvMediaItemBase *m_item = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_filepath = nullptr;
    QLabel *label_length = nullptr;
    QLabel *label_filesize = nullptr;
    QLabel *label_codecfmt = nullptr;
    QLabel *label_resolution = nullptr;
    QLabel *label_codecfmtAudio = nullptr;
    QLabel *label_more = nullptr;
};
