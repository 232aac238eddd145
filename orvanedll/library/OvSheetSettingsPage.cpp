#include "library/OvSheetSettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int maxIntervalSeconds = 24 * 3600;

} // namespace

OvSheetSettingsPage::OvSheetSettingsPage(const Values &values, QWidget *parent)
    : OvDialogContentBase(parent)
{
    const OvSheetSettings &sheet = values.sheet;
    m_mode = new QComboBox(this);
    m_mode->addItem(tr("翻页"));
    m_mode->addItem(tr("滚动"));
    m_mode->setCurrentIndex(sheet.pageTurn ? 0 : 1);
    // A page size not chosen yet shows the usual page.
    const QSize page = sheet.pageSize.isValid() ? sheet.pageSize : QSize(1920, 1080);
    m_pageWidth = spinBox(1, OvSheetSettings::maxPageSide, page.width());
    m_pageHeight = spinBox(1, OvSheetSettings::maxPageSide, page.height());
    m_left = spinBox(0, OvSheetSettings::maxMargin, sheet.left);
    m_top = spinBox(0, OvSheetSettings::maxMargin, sheet.top);
    m_right = spinBox(0, OvSheetSettings::maxMargin, sheet.right);
    m_bottom = spinBox(0, OvSheetSettings::maxMargin, sheet.bottom);
    m_speed = spinBox(1, 1000, sheet.speed);
    m_gap = spinBox(0, OvSheetSettings::maxPageSide, sheet.gap);
    m_background = new QLineEdit(sheet.background.name(QColor::HexRgb), this);
    m_inverted = new QCheckBox(this);
    m_inverted->setChecked(values.inverted);
    m_autoPlay = new QCheckBox(this);
    m_autoPlay->setChecked(values.autoPlay);
    m_interval = spinBox(1, maxIntervalSeconds, qMax(1, values.intervalMs / 1000));

    auto *form = new QFormLayout(this);
    form->addRow(tr("播放方式："), m_mode);
    form->addRow(tr("页面宽度："), m_pageWidth);
    form->addRow(tr("页面高度："), m_pageHeight);
    form->addRow(tr("左边距："), m_left);
    form->addRow(tr("上边距："), m_top);
    form->addRow(tr("右边距："), m_right);
    form->addRow(tr("下边距："), m_bottom);
    form->addRow(tr("滚动速度："), m_speed);
    form->addRow(tr("滚动间隔："), m_gap);
    form->addRow(tr("背景颜色："), m_background);
    form->addRow(tr("反色："), m_inverted);
    form->addRow(tr("自动播放："), m_autoPlay);
    form->addRow(tr("翻页间隔(秒)："), m_interval);
}

QSpinBox *OvSheetSettingsPage::spinBox(int minimum, int maximum, int value)
{
    auto *box = new QSpinBox(this);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

OvSheetSettingsPage::Values OvSheetSettingsPage::values() const
{
    Values values;
    OvSheetSettings &sheet = values.sheet;
    sheet.pageTurn = m_mode->currentIndex() == 0;
    sheet.pageSize = QSize(m_pageWidth->value(), m_pageHeight->value());
    sheet.left = m_left->value();
    sheet.top = m_top->value();
    sheet.right = m_right->value();
    sheet.bottom = m_bottom->value();
    sheet.speed = m_speed->value();
    sheet.gap = m_gap->value();
    const QColor background(m_background->text().trimmed());
    if (background.isValid())
        sheet.background = background;
    values.inverted = m_inverted->isChecked();
    values.autoPlay = m_autoPlay->isChecked();
    values.intervalMs = m_interval->value() * 1000;
    return values;
}

bool OvSheetSettingsPage::isAcceptable() const
{
    return QColor(m_background->text().trimmed()).isValid();
}

bool OvSheetSettingsPage::onOk()
{
    if (isAcceptable())
        return true;
    m_background->setFocus();
    m_background->selectAll();
    return false;
}
