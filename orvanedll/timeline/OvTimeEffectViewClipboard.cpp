// The effect view's clipboard of key points: the selected points of every
// selected row as "timeline_points", pasted so that the earliest of them
// lands under the pointer.
#include "timeline/OvTimeEffectView.h"

#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvEffectPane.h"
#include "timeline/OvTimeEffect.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineLog.h"
#include "timeline/OvTimePointsClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDataStream>
#include <QMimeData>
#include <QToolTip>

#include <algorithm>

namespace {
int linesOfKind(int kind)
{
    if (!isEffectKind(kind))
        return -1;
    const EffectKindEntry entry = effectKindRegistry().value(kind);
    return entry.attributes ? entry.attributes().size() : -1;
}
} // namespace

void OvTimeEffectView::copyPoints()
{
    QByteArray bytes;
    int earliest = OvTimePointsClipboard::noEarliest;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_12);
        stream << qint32(m_selection.size());
        for (const OvEffectPane *pane : qAsConst(m_selection))
            pane->line()->writeSelection(stream, earliest);
    }
    auto *data = new QMimeData();
    data->setData(OvTimePointsClipboard::format(), bytes);
    data->setText(QString::number(earliest));
    QApplication::clipboard()->setMimeData(data);
}

void OvTimeEffectView::refuse(const QString &why)
{
    m_pasteRefusal = why;
    qCWarning(lcTimeLine, "key points left out of a paste: %s", qPrintable(why));
    QToolTip::showText(QCursor::pos(), tr("无法粘贴关键点：%1").arg(why), this);
}

void OvTimeEffectView::pastePoints()
{
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    if (!clip || !clip->hasFormat(OvTimePointsClipboard::format()))
        return;
    m_pasteRefusal.clear();
    setFocus(Qt::OtherFocusReason);
    clearSelection();
    const int base = OvTimePointsClipboard::earliestOf(clip->text());
    QStringList skipped;
    const QList<OvTimePointsClipboard::Record> records =
        OvTimePointsClipboard::read(clip->data(OvTimePointsClipboard::format()), linesOfKind, &skipped);
    OvTimeEffect *effects = timeEffect();
    const qint64 shift = qint64(m_timeLine ? m_timeLine->pointTime() : 0) - fileStart() - base;
    QList<int> kinds;
    for (const OvTimePointsClipboard::Record &record : records) {
        if (!effects)
            break;
        beginEdit(record.kind);
        effects->addEffect(record.kind, true);
        const QList<QListWidgetItem *> entries = entriesOf(record.kind);
        const int at = entries.size() == 1 ? record.index : record.index + 1;
        auto *pane = at >= 0 && at < entries.size() ? qobject_cast<OvEffectPane *>(rowWidget(entries.at(at))) : nullptr;
        if (!pane) {
            skipped.append(tr("效果类型 %1 没有参数 %2").arg(record.kind).arg(record.index));
            continue;
        }
        QList<OvEffectPoint> points;
        for (const OvTimePointsClipboard::Point &copied : record.points) {
            OvEffectPoint point;
            point.time = qint32(std::clamp<qint64>(copied.time + shift, -dayMs, dayMs));
            point.value = copied.value;
            point.type = copied.type;
            points.append(point);
        }
        pane->line()->addPoints(points);
        addToSelection(pane);
        if (!kinds.contains(record.kind))
            kinds.append(record.kind);
    }
    finishEdit(kinds);
    if (!skipped.isEmpty())
        refuse(skipped.join(QLatin1Char('\n')));
}
