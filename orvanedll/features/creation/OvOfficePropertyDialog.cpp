#include "features/creation/OvOfficePropertyDialog.h"

#include "features/OvStandardResolutions.h"
#include "media/E_MediaType.h"
#include "media/OvPowerPointMediaItem.h"

#include "ovconfig/OvConfiger.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString customText()
{
    return OvOfficePropertyDialog::tr("自定义");
}

QSpinBox *spinBox(const QString &name, int low, int high, int value)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

OvOfficePropertyDialog::OvOfficePropertyDialog(OvOfficeMedia *item, QWidget *parent)
    : OvDialogContentBase(parent)
{
    auto *layout = new QVBoxLayout(this);
    m_autoPlay = new QCheckBox(tr("是"));
    m_autoPlay->setObjectName("autoPlay");
    m_autoPlay->setChecked(item->isAutoPlay());
    layout->addWidget(line("autoPlayPane", tr("自动播放："), {m_autoPlay}));

    m_spaceTime = spinBox("spaceTime", 1, 10000, 10);
    m_spaceTime->setValue(item->timeInterval() / 1000);
    layout->addWidget(line("spacePane", tr("间隔"), {m_spaceTime, new QLabel(tr("秒"))}));

    m_invert = new QCheckBox(tr("是"));
    m_invert->setObjectName("invert");
    m_invertPane = line("invertPane", tr("反色："), {m_invert});
    layout->addWidget(m_invertPane);

    const int kind = item->mediaType();
    if (kind == MT_Word || kind == MT_Pdf) {
        m_invert->setChecked(item->isInverted());
        resize(329, 80);
        setFixedHeight(80);
        return;
    }
    m_invertPane->hide();
    buildPresentationLines(item);
    layout->addWidget(m_pptMode);
    layout->addWidget(m_pixPane);
    layout->addWidget(m_frameCustom);
    layout->addWidget(m_note);
    resize(329, 223);
}

QWidget *OvOfficePropertyDialog::line(const QString &name, const QString &label, const QList<QWidget *> &widgets)
{
    auto *pane = new QWidget(this);
    pane->setObjectName(name);
    auto *row = new QHBoxLayout(pane);
    row->setContentsMargins(0, 0, 0, 0);
    if (!label.isEmpty())
        row->addWidget(new QLabel(label));
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return pane;
}

void OvOfficePropertyDialog::buildPresentationLines(OvOfficeMedia *item)
{
    auto *show = qobject_cast<OvPowerPointMediaItem *>(item);
    const int preferred = show ? show->wantedMode() : int(OvPowerPointMediaItem::ImageMode);
    const int current = show ? show->shown() : 0;
    const QSize size = show ? show->captureResolution() : QSize(1920, 1080);

    m_captureMode = new QRadioButton(tr("动画模式"));
    m_captureMode->setObjectName("captureMode");
    m_imageMode = new QRadioButton(tr("图片模式"));
    m_imageMode->setObjectName("imageMode");
    if (OvConfiger::instance()->stringValue(QStringLiteral("Language")) == QLatin1String("en")) {
        m_captureMode->setFixedWidth(120);
        m_imageMode->setFixedWidth(120);
    }
    m_pptMode = line("pptMode", tr("播放优先："), {m_captureMode, m_imageMode});

    m_pix = new QComboBox;
    m_pix->setObjectName("pix");
    m_pixPane = line("pixpane", tr("分辨率："), {m_pix});
    m_spinBoxW = spinBox("spinBoxW", 100, 15360, 3840);
    m_spinBoxH = spinBox("spinBoxH", 100, 15360, 2160);
    m_frameCustom = line("frame_custom", QString(), {new QLabel("W"), m_spinBoxW, new QLabel("H"), m_spinBoxH});

    const QString modeName = current == OvPowerPointMediaItem::CaptureMode ? m_captureMode->text() : m_imageMode->text();
    m_note = new QLabel(tr("注1：当前模式为%1！\n注2：优先动画模式时，若打开失败，自动尝试图片模式！").arg(modeName));
    m_note->setObjectName("label");
    m_note->setFont(QFont(QStringLiteral("微软雅黑")));
    m_note->setStyleSheet(QStringLiteral("color: #999999;"));
    m_note->setWordWrap(true);

    m_modes = new QButtonGroup(this);
    m_modes->addButton(m_captureMode);
    m_modes->addButton(m_imageMode);
    connect(m_modes, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            [this] { applyModeRule(); });
    (preferred == OvPowerPointMediaItem::CaptureMode ? m_captureMode : m_imageMode)->setChecked(true);
    fillResolutions(size);
    applyModeRule();
    connect(m_pix, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { applyModeRule(); });
}

void OvOfficePropertyDialog::fillResolutions(const QSize &size)
{
    const QSignalBlocker quiet(m_pix);
    m_pix->clear();
    for (const QSize &entry : standardResolutionList())
        m_pix->addItem(QString("%1 x %2").arg(entry.width()).arg(entry.height()));
    m_pix->addItem(customText());
    const int known = standardResolutionList().indexOf(size);
    if (known >= 0) {
        m_pix->setCurrentIndex(known);
        return;
    }
    m_spinBoxW->setValue(size.width());
    m_spinBoxH->setValue(size.height());
    m_pix->setCurrentIndex(m_pix->count() - 1);
}

// The resolution lines belong to animation mode; the custom size line only
// while "custom" is chosen.
void OvOfficePropertyDialog::applyModeRule()
{
    const bool capture = m_captureMode->isChecked();
    m_pixPane->setVisible(capture);
    m_frameCustom->setVisible(capture && customSelected());
}

bool OvOfficePropertyDialog::customSelected() const
{
    return m_pix && m_pix->count() > 0 && m_pix->currentIndex() == m_pix->count() - 1;
}

bool OvOfficePropertyDialog::autoPlayChecked() const
{
    return m_autoPlay->isChecked();
}

int OvOfficePropertyDialog::intervalMs() const
{
    return m_spaceTime->value() * 1000;
}

bool OvOfficePropertyDialog::invertChecked() const
{
    return m_invert->isChecked();
}

int OvOfficePropertyDialog::playMode() const
{
    return m_captureMode && m_captureMode->isChecked() ? int(OvPowerPointMediaItem::CaptureMode)
                                                       : int(OvPowerPointMediaItem::ImageMode);
}

QSize OvOfficePropertyDialog::captureSize() const
{
    if (!m_pix)
        return QSize();
    if (customSelected())
        return QSize(m_spinBoxW->value(), m_spinBoxH->value());
    const QStringList parts = m_pix->currentText().split('x');
    return parts.size() == 2 ? QSize(parts[0].trimmed().toInt(), parts[1].trimmed().toInt()) : QSize();
}
