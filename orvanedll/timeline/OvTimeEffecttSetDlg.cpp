#include "timeline/OvTimeEffecttSetDlg.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectPaneForm.h"
#include "timeline/OvTimeLineLog.h"

#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

OvTimeEffecttSetDlg::OvTimeEffecttSetDlg(OvEffectItem *item, int time, QWidget *parent)
    : OvDialogContentBase(parent), m_time(time), m_item(item), m_snapshot(item->pack().clone())
{
    setObjectName(QStringLiteral("OvTimeEffecttSetDlg"));
    // The rows stand 48 px apart in a body that ends with the last field:
    // the dialogs' field style (content at least 22 px, 2 px padding and a
    // border) would make each field 28 px high and cut the last one off.
    setStyleSheet(QStringLiteral("QDoubleSpinBox { min-height: 16px; max-height: 16px; }"));
    buildRows();
    connect(item, &QObject::destroyed, this, &OvTimeEffecttSetDlg::closeWhenGone, Qt::QueuedConnection);
}

void OvTimeEffecttSetDlg::buildRows()
{
    const QVector<OvEffectItem::LinePtr> &lines = m_item->lines();
    int w = minLabelWidth;
    for (const OvEffectItem::LinePtr &line : lines)
        w = std::max(w, fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), 0,
                                                   OvEffectPaneForm::parameterName(line->attribute().name)).width());
    const int n = lines.size();
    setFixedSize(w + 215, n * rowPitch - 26);
    for (int i = 0; i < n; ++i) {
        const _Attribute attribute = lines.at(i)->attribute();
        const int y = i * rowPitch;
        auto *label = new QLabel(OvEffectPaneForm::parameterName(attribute.name) + QLatin1Char(':'), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(0, y, w, 22);
        auto *field = new QDoubleSpinBox(this);
        field->setGeometry(w + 15, y, fieldWidth, 22);
        field->setSuffix(attribute.suffix());
        field->setRange(attribute.fieldMin(), attribute.fieldMax());
        field->setDecimals(attribute.decimals());
        field->setValue(lines.at(i)->valueAt(m_time));
        field->setProperty("__index", i);
        connect(field, &QDoubleSpinBox::editingFinished, this, &OvTimeEffecttSetDlg::onValueEditFinished);
        m_fields.append(field);
    }
}

void OvTimeEffecttSetDlg::closeWhenGone()
{
    if (m_item)
        return;
    qCInfo(lcTimeLine, "the key-frame effect being set is gone; its dialog closes");
    done(0);
}

void OvTimeEffecttSetDlg::onValueEditFinished()
{
    auto *field = qobject_cast<QDoubleSpinBox *>(sender());
    if (!field || !m_item)
        return;
    m_item->setLineValue(field->property("__index").toInt(), field->value(), false);
}

void OvTimeEffecttSetDlg::onCancel()
{
    // A field that loses the focus as the dialog closes finishes its edit
    // once more: after Cancel it must not key the line again.
    for (QDoubleSpinBox *field : qAsConst(m_fields))
        disconnect(field, nullptr, this, nullptr);
    if (m_item)
        m_item->restore(m_snapshot.clone());
}
