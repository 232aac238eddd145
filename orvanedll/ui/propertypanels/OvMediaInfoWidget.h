#pragma once
// The visible content of one row of the pre-plan page's file list: the
// file's thumbnail (with the main-file mark), its name, the end-mode button
// and the continue button, and the play time. It keeps the file record it
// was built with; the row that owns it keeps the copy the menus change.
#include "programs/st_ProgramFileInfoStru.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
namespace OvUILIB {
class OvToolButton;
}

class OvMediaInfoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int thumbnailWidth = 48;
    static constexpr int thumbnailHeight = 28;
    // Names longer than this many characters are cut and end in "...".
    static constexpr int shownNameLength = 15;
    // A jump target's name on the end-mode button, in characters.
    static constexpr int shownTargetLength = 6;

    explicit OvMediaInfoWidget(const st_ProgramFileInfoStru &record, QWidget *parent = nullptr);

    void setName(const QString &text, const QString &colour);
    void setPlayTime(const QString &text, const QString &colour);
    void setThumbnail(const QPixmap &picture);
    void setEndMode(int endMode);
    void setContinue(bool on);

    QLabel *nameLabel() const { return label_name; }
    QLabel *playTimeLabel() const { return label_playTime; }
    QLabel *thumbnailLabel() const { return label_thumbnail; }
    OvUILIB::OvToolButton *endModeButton() const { return pushButton; }
    OvUILIB::OvToolButton *continueButton() const { return btnContinue; }
    const QPixmap &shownThumbnail() const { return m_thumbnail; }
    // The name as the label shows it.
    static QString elidedName(const QString &text);

signals:
    void btnEndModeGroupClicked();
    void btnContinueClicked(bool on);

public slots:
    void onBtnEndModeGroupClicked();
    void onBtnContinueClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void paintThumbnail();
    void paintEndModeButton(QPainter &painter, int state);

    st_ProgramFileInfoStru m_record;
    QPixmap m_thumbnail;
    QLabel *label_thumbnail = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_playTime = nullptr;
    OvUILIB::OvToolButton *pushButton = nullptr;
    OvUILIB::OvToolButton *btnContinue = nullptr;
};
