#include "ui/propertypanels/OvMediaInfoWidget.h"

#include "ui/propertypanels/OvPanelPictures.h"

#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvShellHelpers.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace {
const char mainFilePicture[] = ":/settingPanel/Resources/settingPanel/icon_mianfile.png";
const char defaultThumbnail[] = ":/groupnavi/Resources/GroupNavi/icon_morenshiping.png";
const char endModeArrow[] = ":/dialog/Resources/dialog/btn_down_dis_nor_hot_pre.png";
const char loopIcon[] = ":/prePlanInfo/Resources/prePlanInfo/btn_xunhuan_nor.png";
constexpr int chosenPrePlanEndMode = 3;

// Through the palette: a style sheet per label costs a style of its own for
// every row of a long list. Under the list's style sheet, which draws with
// its own palette, the "broken" mark picks the red of a lost or failed file.
void setTextColour(QLabel *label, const QString &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(palette);
    const bool broken = QColor(colour) == QColor(Qt::red);
    if (label->property("broken").toBool() == broken)
        return;
    label->setProperty("broken", broken);
    if (label->testAttribute(Qt::WA_WState_Polished)) {
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

// The end-mode pictures, read once.
QIcon iconOf(const QString &path)
{
    static QHash<QString, QIcon> icons;
    auto found = icons.find(path);
    if (found == icons.end())
        found = icons.insert(path, path.isEmpty() ? QIcon() : QIcon(path));
    return *found;
}
constexpr int loopPlayMode = 0;
}

OvMediaInfoWidget::OvMediaInfoWidget(const st_ProgramFileInfoStru &record, QWidget *parent)
    : QWidget(parent), m_record(record)
{
    setupUi();
    connect(pushButton, &QPushButton::clicked, this, &OvMediaInfoWidget::onBtnEndModeGroupClicked);
    connect(btnContinue, &QPushButton::clicked, this, &OvMediaInfoWidget::onBtnContinueClicked);
}

void OvMediaInfoWidget::setupUi()
{
    setObjectName(QStringLiteral("OvMediaInfoWidget"));
    setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setSpacing(6);
    row->setContentsMargins(12, 1, 12, 1);

    auto *thumbnailFrame = new QFrame(frame);
    thumbnailFrame->setObjectName(QStringLiteral("frame_2"));
    thumbnailFrame->setFixedWidth(thumbnailWidth);
    auto *thumbnailLayout = new QHBoxLayout(thumbnailFrame);
    thumbnailLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    thumbnailLayout->setContentsMargins(0, 0, 0, 0);
    label_thumbnail = new QLabel(thumbnailFrame);
    label_thumbnail->setObjectName(QStringLiteral("label_thumbnail"));
    label_thumbnail->setFixedSize(thumbnailWidth, thumbnailHeight);
    label_thumbnail->setAlignment(Qt::AlignCenter);
    label_thumbnail->installEventFilter(this);
    thumbnailLayout->addWidget(label_thumbnail);
    thumbnailLayout->addStretch();
    row->addWidget(thumbnailFrame);

    auto *nameLayout = new QHBoxLayout;
    nameLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label_name = new QLabel(frame);
    label_name->setObjectName(QStringLiteral("label_name"));
    // Narrower than the full name: the name is cut to 15 characters anyway,
    // and the play time must stay whole in a panel of the page's width.
    label_name->setMinimumWidth(80);
    nameLayout->addWidget(label_name);
    nameLayout->addStretch();
    pushButton = new OvUILIB::OvToolButton(frame);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(80, 20);
    pushButton->setPainterCallable([this](QPainter &painter, int state) { paintEndModeButton(painter, state); });
    nameLayout->addWidget(pushButton);
    row->addLayout(nameLayout);

    btnContinue = new OvUILIB::OvToolButton(frame);
    btnContinue->setObjectName(QStringLiteral("btnContinue"));
    btnContinue->setFixedSize(20, 20);
    btnContinue->setCheckable(true);
    OvPanelPictures::setCheckPictures(btnContinue,
                                QStringLiteral(":/prePlanInfo/Resources/prePlanInfo/btn_selxul_dis_nor_hot_pre.png"),
                                QStringLiteral(":/prePlanInfo/Resources/prePlanInfo/btn_noxu_dis_nor_hot_pre.png"));
    row->addWidget(btnContinue);

    label_playTime = new QLabel(frame);
    label_playTime->setObjectName(QStringLiteral("label_playTime"));
    // Measured once: every row's label has the same font.
    static const int playTimeWidth =
        qMax(60, label_playTime->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 4);
    label_playTime->setMinimumSize(playTimeWidth, 20);
    label_playTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label_playTime);
}

// Cut by characters: a cut by bytes of an 8-bit form could split a
// character and turn the rest into garbage.
QString OvMediaInfoWidget::elidedName(const QString &text)
{
    if (text.size() <= shownNameLength)
        return text;
    return text.left(shownNameLength) + QStringLiteral("...");
}

void OvMediaInfoWidget::setName(const QString &text, const QString &colour)
{
    label_name->setToolTip(text);
    label_name->setText(elidedName(text));
    setTextColour(label_name, colour);
}

void OvMediaInfoWidget::setPlayTime(const QString &text, const QString &colour)
{
    label_playTime->setToolTip(text);
    label_playTime->setText(elideText(text, label_playTime->font(), label_playTime->width()));
    setTextColour(label_playTime, colour);
}

void OvMediaInfoWidget::setThumbnail(const QPixmap &picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        m_thumbnail = QPixmap(QString::fromLatin1(defaultThumbnail))
                          .scaled(thumbnailWidth, thumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else if (picture.width() > thumbnailWidth || picture.height() > thumbnailHeight)
        m_thumbnail = picture.scaled(thumbnailWidth, thumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else
        m_thumbnail = picture;
    label_thumbnail->update();
}

void OvMediaInfoWidget::setContinue(bool on)
{
    btnContinue->setChecked(on);
    btnContinue->setToolTip(on ? tr("延续上一次的播放进度") : tr("从头开始播放"));
}

void OvMediaInfoWidget::setEndMode(int endMode)
{
    if (endMode == chosenPrePlanEndMode) {
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        OvMediaItemBase *target = library ? library->itemById(m_record.nextPlayResourceId) : nullptr;
        const QString name = target ? target->name() : tr("无");
        pushButton->setToolTip(tr("切换到:") + name);
        pushButton->setIcon(iconOf(OvMediaKinds::endModeIcon(endMode)));
        pushButton->setText(name.left(shownTargetLength));
    } else if (m_record.playMode != loopPlayMode) {
        pushButton->setToolTip(OvMediaKinds::endModeName(endMode));
        pushButton->setIcon(iconOf(OvMediaKinds::endModeIcon(endMode)));
        pushButton->setText(QString());
    } else {
        pushButton->setToolTip(tr("循环播放"));
        pushButton->setIcon(iconOf(QString::fromLatin1(loopIcon)));
    }
    pushButton->update();
}

void OvMediaInfoWidget::onBtnEndModeGroupClicked()
{
    emit btnEndModeGroupClicked();
}

void OvMediaInfoWidget::onBtnContinueClicked()
{
    setContinue(btnContinue->isChecked());
    emit btnContinueClicked(btnContinue->isChecked());
}

bool OvMediaInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == label_thumbnail && event->type() == QEvent::Paint) {
        paintThumbnail();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OvMediaInfoWidget::paintThumbnail()
{
    QPainter painter(label_thumbnail);
    const QRect area = label_thumbnail->rect();
    if (!m_thumbnail.isNull()) {
        QRect target(QPoint(0, 0), m_thumbnail.size());
        target.moveCenter(area.center());
        painter.drawPixmap(target, m_thumbnail);
    }
    if (m_record.mainfile) {
        static const QPixmap mark(QString::fromLatin1(mainFilePicture));
        if (!mark.isNull()) {
            painter.drawPixmap(1, (area.height() - mark.height()) / 2, mark);
        } else {
            // Without the picture the mark is a blue corner, so the main
            // file still stands out.
            const QPolygon corner({QPoint(1, 1), QPoint(13, 1), QPoint(1, 13)});
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(QStringLiteral("#2687fe")));
            painter.drawPolygon(corner);
        }
    }
}

void OvMediaInfoWidget::paintEndModeButton(QPainter &painter, int state)
{
    const int width = pushButton->width();
    static const QImage arrow(QString::fromLatin1(endModeArrow));
    if (!arrow.isNull()) {
        OvUILIB::drawStateImage(painter, state, QRectF(width - 15, 7, 10, 6), arrow, OvUILIB::defaultImageDrawer);
    } else {
        const QPolygon down({QPoint(width - 15, 7), QPoint(width - 5, 7), QPoint(width - 10, 13)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#9a9aa0")));
        painter.drawPolygon(down);
    }
    int x = width - 20;
    const QString text = pushButton->text();
    if (!text.isEmpty()) {
        const QRect textArea(0, 0, width - 20, 20);
        painter.setPen(QColor(QStringLiteral("#2687fe")));
        QRect bounds;
        painter.drawText(textArea, Qt::AlignRight | Qt::AlignVCenter, text, &bounds);
        x = bounds.left();
    }
    const QPixmap icon = pushButton->icon().pixmap(16, 16);
    if (!icon.isNull())
        painter.drawPixmap(QRect(x - 18, 2, 16, 16), icon);
}
