#pragma once
// The subtitle page ("字幕"): the text of a subtitle with its font, colours,
// alignment, display area, folding and scrolling, and under the text a live
// preview drawn by a text picture maker of the page's own that scrolls as
// the item will. A hint tells the text picture's size and a warning when it
// exceeds what the graphics adapter holds; a text picture above 3840 x 3840
// pixels is not drawn, the preview then shows a notice in the chosen look.
//
// setParam takes the OvSubtitleMediaItem * to edit (null for a new
// subtitle); getParam fills an st_SubtitleMediaStru *. Apply (offered when
// an item is edited) applies the record to the item at once.
#include "dialogs/OvDialogContentBase.h"
#include "features/creation/OvTextMediaLook.h"
#include "media/st_SubtitleMediaStru.h"

#include <QImage>
#include <QPointer>

class OvSubtitleMediaItem;
class OvTextImageMaker;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTextEdit;
class QTimeEdit;
namespace OvUILIB {
class OvColorSelectBtn;
class OvToolButton;
}

class OvSubtitle : public OvDialogContentBase
{
    Q_OBJECT
public:
    // Above this many pixels the text picture is not drawn (3840 x 3840).
    static constexpr qint64 maxPreviewPixels = qint64(3840) * 3840;
    static constexpr int previewTickMs = 30;

    explicit OvSubtitle(QWidget *parent = nullptr);
    ~OvSubtitle() override;

    // The page's size, within what the screen holds around it.
    void getFixedSize(int &width, int &height) override;
    void setParam(void *item) override;
    void getParam(void *out) override;
    void onApply() override;

    // The bounding box of the record's text in its font, lines broken at
    // line breaks only.
    static QRect measureText(const st_SubtitleMediaStru &record);
    // The warning under the preview for a picture of `area` on an adapter
    // of `limit`; empty when none. Areas are counted in 64 bits.
    static QString warningText(qint64 width, qint64 height, const QSize &limit, bool fold);
    static QString sizeHint(const QRect &textRect);

    const st_SubtitleMediaStru &currentRecord() const { return record; }
    bool isOversized() const { return oversized; }
    bool isPreviewRunning() const { return timerId != 0; }
    const QImage &currentPreview() const { return previewImage; }
    OvTextImageMaker *previewMaker() const { return textMaker; }
    // One preview tick: a scroll step, the next frame and its scaling to the
    // preview label (what the timer and the paint do between them).
    void previewTick();

public slots:
    void textPropertyChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void buildFirstRow();
    void buildScrollRow();
    void buildFoldRow();
    void buildTextArea();
    void installValidators();
    void fillEditors();
    void connectEditors();
    void applyFontSizeRule();
    void measure();
    void refreshPreview(bool render);
    void fetchPreviewFrame();
    void paintPreview();
    void restartTimer();
    void setFold(bool on);
    void setFoldSize(const QString &text);
    void setAlignment(int id, bool vertical);

    st_SubtitleMediaStru record;
    QPointer<OvSubtitleMediaItem> item;
    OvTextImageMaker *textMaker = nullptr;
    QImage previewImage;
    QImage backgroundTexture;
    int timerId = 0;
    bool oversized = false;

    OvTextMediaLook::FontRow look;
    QButtonGroup *btnGroup_HAlign = nullptr;
    QButtonGroup *btnGroup_VAlign = nullptr;
    QLabel *label_2 = nullptr;
    QTimeEdit *playTime = nullptr;
    QComboBox *cbScrollMode = nullptr;
    QLabel *lblScrollSpeed = nullptr;
    QComboBox *cbScrollSpeed = nullptr;
    QComboBox *cmbDisplayMode = nullptr;
    QFrame *frame_fixedSize = nullptr;
    QLineEdit *edtWidth = nullptr;
    QLineEdit *edtHeight = nullptr;
    QCheckBox *cbIsCircleScreen = nullptr;
    QLineEdit *lineEdit_space = nullptr;
    OvUILIB::OvToolButton *chkFold = nullptr;
    QLineEdit *lineEdit_foldSize = nullptr;
    QTextEdit *textEdit = nullptr;
    QLabel *lblInfo = nullptr;
    QLabel *lblWarning = nullptr;
    QLabel *previewImg = nullptr;
};
