#pragma once
// The screen capture's settings: the item's name, the display it shows, and
// the whole display or a region of it, which "捕获" lets the operator drag
// on the display itself. The region picker closes the framed dialog and
// hands the settings on by bus message 1631, whose receiver (the media
// library panel) opens the settings again with the new region.
//
// Regions are kept normalised and within the chosen display.
#include "dialogs/OvDialogContentBase.h"
#include "media/st_ScreenShotMediaStru.h"

#include <QPointer>
#include <QRect>

#include <memory>

class OvFrameDialog;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace OvUILIB {
class OvToolButton;
}

class OvScreenCapatureWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int nameLimit = 50;

    explicit OvScreenCapatureWidget(QWidget *parent = nullptr);
    ~OvScreenCapatureWidget() override;

    // 0 and "NULL" for a new item, 1 and the item's GUID for an existing one;
    // the region picker hands them on.
    void setEditTarget(int editMode, const QString &editTarget);
    void setFrameDialog(OvFrameDialog *dialog);
    void setMediaInfo(const st_ScreenShotMediaStru &record);
    // The record after the controls are written into it.
    const st_ScreenShotMediaStru &mediaInfo();

    // The dialog's side: an st_ScreenShotMediaStru in and out.
    void getFixedSize(int &width, int &height) override;
    void setParam(void *param) override;
    void getParam(void *result) override;

    int editMode() const { return m_editMode; }
    QString editTarget() const { return m_editTarget; }
    QRect editedRegion() const { return m_region; }

    // Display i of the application's screen list in desktop coordinates;
    // empty for an index out of range.
    static QRect displayRect(int index);
    // The combo box text of display i: "1.name(1920*1080-主屏)".
    static QString displayText(int index);
    // The region normalised and cut to a display of `display` size (whose
    // own corner is 0, 0); only normalised when the size is unknown.
    static QRect regionOnDisplay(const QRect &region, const QSize &display);

private:
    void buildForm();
    void fillScreens();
    void onScreenChanged(int index);
    void showRegion();
    void capture();

    std::shared_ptr<st_ScreenShotMediaStru> m_record;
    QPointer<OvFrameDialog> m_frame;
    int m_editMode = 0;
    QString m_editTarget;
    QRect m_region;
    QLineEdit *m_name = nullptr;
    QComboBox *m_screens = nullptr;
    OvUILIB::OvToolButton *m_full = nullptr;
    OvUILIB::OvToolButton *m_part = nullptr;
    QButtonGroup *m_choice = nullptr;
    QPushButton *m_capture = nullptr;
    QLabel *m_x = nullptr;
    QLabel *m_y = nullptr;
    QLabel *m_w = nullptr;
    QLabel *m_h = nullptr;
};
