#include "features/audio/play/OvAudioVolumeRow.h"

#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpacerItem>

namespace AudioVolumeRowParts {
const QString soundOn = QStringLiteral(":/audioplay/Resources/audioplay/btn_yinliang_dis_nor_hot_press.png");
const QString soundOff = QStringLiteral(":/audioplay/Resources/audioplay/btn_yinliangjing_dis_nor_hot_press.png");
} // namespace AudioVolumeRowParts

OvAudioVolumeRow::OvAudioVolumeRow(QWidget *owner, int volume) : QObject(owner)
{
    m_layout = new QHBoxLayout;
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(4);
    btnVol = new OvUILIB::OvToolButton(owner);
    btnVol->setObjectName(QStringLiteral("btnVol"));
    btnVol->setFixedSize(18, 18);
    btnVol->setCheckable(true);
    btnVol->setChecked(true);
    btnVol->setToolTip(tr("静音/恢复"));
    OvUILIB::setButtonImageFile(btnVol, AudioVolumeRowParts::soundOn);
    sdVol = new OvSlider(owner);
    sdVol->setObjectName(QStringLiteral("sdVol"));
    sdVol->setOrientation(Qt::Horizontal);
    sdVol->setMinimumWidth(88);
    sdVol->setRange(0, 100);
    sdVol->setValue(volume);
    sdVol->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{height:12px;background:#2a2a2b;}"
        "QSlider::handle:horizontal{width:5px;background:#8befdb;}"
        "QSlider::sub-page:horizontal{background:#49494b;}"
        "QSlider::add-page:horizontal{background:#2a2a2b;}"));
    leVol = new QLineEdit(owner);
    leVol->setObjectName(QStringLiteral("leVol"));
    leVol->setMaximumWidth(64);
    leVol->setMaxLength(3);
    leVol->setFrame(true);
    leVol->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([1-9]?\\d|100)$")), leVol));
    leVol->setText(QString::number(volume));
    m_layout->addWidget(btnVol);
    m_layout->addWidget(sdVol, 1);
    m_layout->addItem(new QSpacerItem(8, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_layout->addWidget(leVol);
    connect(btnVol, &QAbstractButton::toggled, this, &OvAudioVolumeRow::onButtonToggled);
    connect(sdVol, &QSlider::valueChanged, this, &OvAudioVolumeRow::onSliderChanged);
    connect(leVol, &QLineEdit::textChanged, this, &OvAudioVolumeRow::onTextChanged);
}

int OvAudioVolumeRow::volume() const
{
    return int(leVol->text().toUInt());
}

void OvAudioVolumeRow::setVolume(int volume)
{
    leVol->setText(QString::number(qBound(0, volume, 100)));
}

void OvAudioVolumeRow::onButtonToggled(bool on)
{
    OvUILIB::setButtonImageFile(btnVol, on ? AudioVolumeRowParts::soundOn : AudioVolumeRowParts::soundOff);
    const QSignalBlocker quiet(leVol);
    leVol->setText(QString::number(on ? sdVol->value() : 0));
}

void OvAudioVolumeRow::onSliderChanged(int value)
{
    leVol->setText(QString::number(value));
    const QSignalBlocker quiet(btnVol);
    btnVol->setChecked(value != 0);
    OvUILIB::setButtonImageFile(btnVol, value != 0 ? AudioVolumeRowParts::soundOn : AudioVolumeRowParts::soundOff);
}

void OvAudioVolumeRow::onTextChanged(const QString &text)
{
    const int value = int(text.toUInt());
    {
        const QSignalBlocker quiet(btnVol);
        btnVol->setChecked(value != 0);
        OvUILIB::setButtonImageFile(btnVol, value != 0 ? AudioVolumeRowParts::soundOn : AudioVolumeRowParts::soundOff);
    }
    const QSignalBlocker quiet(sdVol);
    sdVol->setValue(value);
}
