#include "features/creation/OvScreenCapatureWidget.h"

#include "media/OvScreenShotMediaItem.h"
#include "features/creation/OvScreenRegionPick.h"

#include "dialogs/OvFrameDialog.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QHBoxLayout *addRow(QVBoxLayout *column, const char *name)
{
    auto *frame = new QFrame;
    frame->setObjectName(QLatin1String(name));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    column->addWidget(frame);
    return row;
}

QLabel *addLabel(QHBoxLayout *row, const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    row->addWidget(label);
    return label;
}

} // namespace

OvScreenCapatureWidget::OvScreenCapatureWidget(QWidget *parent)
    : OvDialogContentBase(parent), m_record(std::make_shared<st_ScreenShotMediaStru>())
{
    setObjectName(QStringLiteral("OvScreenCapatureWidget"));
    setWindowTitle(tr("本地截屏"));
    buildForm();
    m_capture->setEnabled(false);
    m_name->setMaxLength(nameLimit);
    OvUILIB::setRadioStyle(m_full);
    OvUILIB::setRadioStyle(m_part);
    connect(m_full, &QPushButton::toggled, this, [this](bool on) { m_capture->setEnabled(!on); });
    connect(m_part, &QPushButton::toggled, this, [this](bool on) { m_capture->setEnabled(on); });
    m_choice = new QButtonGroup(this);
    m_choice->setExclusive(true);
    m_choice->addButton(m_full);
    m_choice->addButton(m_part);
    m_full->setChecked(true);
    m_name->setText(OvScreenShotMediaItem::defaultName());
    connect(m_capture, &QPushButton::clicked, this, &OvScreenCapatureWidget::capture);
    fillScreens();
    connect(m_screens, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvScreenCapatureWidget::onScreenChanged);
    onScreenChanged(0);
}

OvScreenCapatureWidget::~OvScreenCapatureWidget() = default;

void OvScreenCapatureWidget::buildForm()
{
    setFixedSize(344, 133);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QHBoxLayout *row = addRow(column, "frame_1");
    addLabel(row, "label_2", tr("名称："));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("lineEdit_Name"));
    row->addWidget(m_name);
    row = addRow(column, "frame_3");
    addLabel(row, "label_4", tr("屏幕："));
    m_screens = new QComboBox;
    m_screens->setObjectName(QStringLiteral("cmb_Screens"));
    row->addWidget(m_screens, 1);
    row = addRow(column, "frame_4");
    addLabel(row, "label_5", tr("区域："));
    m_full = new OvUILIB::OvToolButton;
    m_full->setObjectName(QStringLiteral("btn_Full"));
    m_full->setText(tr("全屏"));
    m_full->setCheckable(true);
    row->addWidget(m_full);
    m_part = new OvUILIB::OvToolButton;
    m_part->setObjectName(QStringLiteral("btn_Part"));
    m_part->setText(tr("选中区域"));
    m_part->setCheckable(true);
    row->addWidget(m_part);
    m_capture = new QPushButton(tr("捕获"));
    m_capture->setObjectName(QStringLiteral("btn_Capature"));
    row->addWidget(m_capture);
    row = addRow(column, "frame_6");
    addLabel(row, "labelCaptureArea", tr("捕获区域:"));
    m_x = addLabel(row, "label_x", QString());
    m_y = addLabel(row, "label_y", QString());
    m_w = addLabel(row, "label_w", QString());
    m_h = addLabel(row, "label_h", QString());
    row->addStretch();
}

QRect OvScreenCapatureWidget::displayRect(int index)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return index >= 0 && index < screens.size() ? screens.at(index)->geometry() : QRect();
}

QString OvScreenCapatureWidget::displayText(int index)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size())
        return QString();
    QScreen *screen = screens.at(index);
    const QRect rect = screen->geometry();
    return QStringLiteral("%1.%2(%3*%4%5)")
        .arg(index + 1)
        .arg(screen->name())
        .arg(rect.width())
        .arg(rect.height())
        .arg(screen == QGuiApplication::primaryScreen() ? tr("-主屏") : QString());
}

QRect OvScreenCapatureWidget::regionOnDisplay(const QRect &region, const QSize &display)
{
    const QRect normal = region.normalized();
    if (display.isEmpty())
        return normal;
    return normal.intersected(QRect(QPoint(0, 0), display));
}

void OvScreenCapatureWidget::fillScreens()
{
    for (int i = 0; i < QGuiApplication::screens().size(); ++i)
        m_screens->addItem(displayText(i));
}

void OvScreenCapatureWidget::onScreenChanged(int index)
{
    m_region = QRect(QPoint(0, 0), displayRect(index).size());
    showRegion();
}

void OvScreenCapatureWidget::showRegion()
{
    m_x->setText(QStringLiteral("X:") + QString::number(m_region.x()));
    m_y->setText(QStringLiteral("Y:") + QString::number(m_region.y()));
    m_w->setText(QStringLiteral("W:") + QString::number(m_region.width()));
    m_h->setText(QStringLiteral("H:") + QString::number(m_region.height()));
}

void OvScreenCapatureWidget::setEditTarget(int editMode, const QString &editTarget)
{
    m_editMode = editMode;
    m_editTarget = editTarget;
}

void OvScreenCapatureWidget::setFrameDialog(OvFrameDialog *dialog)
{
    m_frame = dialog;
}

void OvScreenCapatureWidget::setMediaInfo(const st_ScreenShotMediaStru &record)
{
    *m_record = record;
    m_name->setText(record.name);
    m_screens->setCurrentIndex(record.screenIndex);
    const QRect stored(QPoint(record.x1, record.y1), QSize(record.x2 - record.x1, record.y2 - record.y1));
    m_region = regionOnDisplay(stored, displayRect(m_screens->currentIndex()).size());
    showRegion();
    m_full->setChecked(record.fullScreen);
    m_part->setChecked(!record.fullScreen);
}

const st_ScreenShotMediaStru &OvScreenCapatureWidget::mediaInfo()
{
    st_ScreenShotMediaStru &record = *m_record;
    record.fullScreen = m_full->isChecked();
    record.name = m_name->text().trimmed();
    if (record.name.isEmpty())
        record.name = OvScreenShotMediaItem::defaultName();
    record.screenIndex = m_screens->currentIndex();
    const QSize display = displayRect(record.screenIndex).size();
    const QRect region = record.fullScreen ? QRect(QPoint(0, 0), display) : regionOnDisplay(m_region, display);
    record.x1 = region.x();
    record.y1 = region.y();
    record.x2 = region.x() + region.width();
    record.y2 = region.y() + region.height();
    return record;
}

void OvScreenCapatureWidget::capture()
{
    const int index = m_screens->currentIndex();
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size())
        return;
    const OvScreenRegionPicker pick = OvScreenRegionPick::installed();
    if (!pick)
        return;
    OvScreenRegionRequest request;
    request.editMode = m_editMode;
    request.editTarget = m_editTarget;
    request.screenIndex = index;
    request.name = m_name->text();
    request.region = m_region;
    request.fullScreen = m_full->isChecked();
    request.display = displayRect(index);
    request.screen = screens.at(index);
    // The settings travel on through the picker's message; this dialog
    // applies nothing.
    if (m_frame)
        m_frame->done(OvFrameDialog::Cancel);
    m_region = regionOnDisplay(pick(request), request.display.size());
    showRegion();
}

void OvScreenCapatureWidget::getFixedSize(int &width, int &height)
{
    width = 344;
    height = 133;
}

void OvScreenCapatureWidget::setParam(void *param)
{
    if (param)
        setMediaInfo(*static_cast<const st_ScreenShotMediaStru *>(param));
}

void OvScreenCapatureWidget::getParam(void *result)
{
    if (result)
        *static_cast<st_ScreenShotMediaStru *>(result) = mediaInfo();
}
