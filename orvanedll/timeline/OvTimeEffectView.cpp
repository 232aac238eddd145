#include "timeline/OvTimeEffectView.h"

#include "timeline/OvEffectArrayPane.h"
#include "timeline/OvEffectPane.h"
#include "timeline/OvRenderWidget.h"
#include "timeline/OvTimeEffect.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeProgramWidget.h"

#include "commands/EffectEffectOnOff.h"
#include "commands/EffectEffectUpdate.h"
#include "timeline/OvKeyFrameEditCommand.h"
#include "programs/OvProgramFileItem.h"

#include "command/OvCommandManager.h"
#include "datapack/ObjectSeeker.h"
#include "delegates/OvItemDelegate.h"
#include "dragline/OvListItemDragLine.h"
#include "maskwidget/OvMaskWidget.h"
#include "widgets/OvToolButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(QWidget *)

OvTimeEffectView::OvTimeEffectView(OvTimeProgramWidget *row, OvTimeLineFile *file, QWidget *parent)
    : QListWidget(parent), m_file(file), m_programRow(row), m_timeLine(row ? row->timeLine() : nullptr)
{
    setObjectName(QStringLiteral("OvTimeEffectView"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(OvItemDelegate::createPlain());
    setStyleSheet(QStringLiteral("QScrollBar:vertical {background: rgb(44, 45, 46);}"));
    setSpacing(0);
    const QMargins margins(OvRenderWidget::columnWidth(), 0, -12, 0);
    m_snapMask = new OvMaskWidget(margins, viewport());
    m_snapMask->setObjectName(QStringLiteral("snapMask"));
    m_bandMask = new OvMaskWidget(margins, viewport());
    m_bandMask->setObjectName(QStringLiteral("bandMask"));
    for (OvMaskWidget *mask : {m_snapMask, m_bandMask}) {
        mask->setProperty("__mark", 1);
        mask->paintWith(nullptr);
    }
    if (OvTimeEffect *effects = timeEffect()) {
        connect(effects, &OvTimeEffect::effectSwitch, this, &OvTimeEffectView::effectSwitch);
        for (int kind : effects->kinds())
            switchKind(kind, true);
    }
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current, QListWidgetItem *previous) {
        if (previous)
            setRowHighlighted(previous, false);
        if (current)
            setRowHighlighted(current, true);
    });
    // A cell moved or trimmed moves its file's curves along.
    if (m_programRow)
        connect(m_programRow, &OvTimeProgramWidget::cellRegionChanged, this, &OvTimeEffectView::repaintRows);
    if (m_timeLine) {
        connect(m_timeLine, &OvTimeLine::currentTimeChanged, this, &OvTimeEffectView::repaintRows);
        connect(m_timeLine, &OvTimeLine::spacingChanged, this, &OvTimeEffectView::repaintRows);
    }
}

OvTimeEffectView::~OvTimeEffectView()
{
    m_selection.clear();
}

OvProgramFileItem *OvTimeEffectView::fileItem() const { return m_file ? m_file->file() : nullptr; }

OvTimeEffect *OvTimeEffectView::timeEffect() const
{
    OvProgramFileItem *file = fileItem();
    return file ? file->timeEffect() : nullptr;
}

int OvTimeEffectView::fileStart() const
{
    return m_file ? int(std::clamp<qint64>(m_file->playProperty().offsettime, 0, dayMs)) : 0;
}

QWidget *OvTimeEffectView::rowWidget(const QListWidgetItem *entry)
{
    return entry ? entry->data(rowWidgetRole).value<QWidget *>() : nullptr;
}

OvEffectPane *OvTimeEffectView::paneOf(int kind, int lineIndex) const
{
    for (QListWidgetItem *entry : m_rows.value(kind)) {
        auto *pane = qobject_cast<OvEffectPane *>(rowWidget(entry));
        if (pane && pane->line()->index() == lineIndex)
            return pane;
    }
    return nullptr;
}

OvEffectArrayPane *OvTimeEffectView::arrayPaneOf(int kind) const
{
    const QList<QListWidgetItem *> entries = m_rows.value(kind);
    return entries.isEmpty() ? nullptr : qobject_cast<OvEffectArrayPane *>(rowWidget(entries.first()));
}

QList<OvEffectPane *> OvTimeEffectView::panes() const
{
    QList<OvEffectPane *> found;
    for (int i = 0; i < count(); ++i) {
        if (auto *pane = qobject_cast<OvEffectPane *>(rowWidget(item(i))))
            found.append(pane);
    }
    return found;
}

bool OvTimeEffectView::mayResizeRow(int, int height, const QPoint &point)
{
    return point.x() <= OvRenderWidget::columnWidth() && point.y() >= height - 5;
}

void OvTimeEffectView::effectSwitch(int effet, bool onOrOff)
{
    switchKind(effet, onOrOff);
    if (onOrOff && m_programRow)
        m_programRow->on_expand_clicked();
}

QListWidgetItem *OvTimeEffectView::addRow(int kind, int height)
{
    auto *entry = new QListWidgetItem();
    entry->setSizeHint(QSize(100, height));
    entry->setData(kindRole, kind);
    entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_rows[kind].append(entry);
    addItem(entry);
    return entry;
}

void OvTimeEffectView::placeRow(QListWidgetItem *entry, QWidget *row, bool resizable)
{
    row->setMinimumHeight(OvEffectPane::minRowHeight);
    row->setMaximumHeight(OvEffectPane::maxRowHeight);
    entry->setData(rowWidgetRole, QVariant::fromValue<QWidget *>(row));
    if (!entry->data(nameWidgetRole).isValid())
        entry->setData(nameWidgetRole, QVariant::fromValue<QWidget *>(row));
    auto *line = new OvListItemDragLine(entry, row, QColor(11, 11, 11), 1, 2);
    if (resizable)
        line->gripTest = &OvTimeEffectView::mayResizeRow;
    else
        line->gripTest = [](int, int, const QPoint &) { return false; };
    setItemWidget(entry, line);
    setCurrentItem(entry);
}

void OvTimeEffectView::switchKind(int kind, bool on)
{
    if (!on) {
        for (QListWidgetItem *entry : m_rows.take(kind)) {
            if (currentItem() == entry)
                setCurrentItem(nullptr);
            if (auto *pane = qobject_cast<OvEffectPane *>(rowWidget(entry)))
                m_selection.removeOne(pane);
            delete entry;
        }
        return;
    }
    OvTimeEffect *effects = timeEffect();
    OvEffectItem *effect = effects ? effects->effectItem(kind) : nullptr;
    if (!effect || m_rows.contains(kind))
        return;
    const QVector<OvEffectItem::LinePtr> &lines = effect->lines();
    if (lines.size() == 1) {
        QListWidgetItem *entry = addRow(kind, OvEffectPane::expandedHeight);
        auto *pane = new OvEffectPane(lines.first(), m_timeLine, true);
        pane->setView(this);
        pane->setEntry(entry);
        placeRow(entry, pane, true);
        connect(pane->form().extend, &QAbstractButton::clicked, this, [entry](bool checked) {
            entry->setSizeHint(QSize(100, checked ? OvEffectPane::expandedHeight : OvEffectPane::foldedHeight));
        });
        return;
    }
    QListWidgetItem *summary = addRow(kind, OvEffectPane::foldedHeight);
    auto *array = new OvEffectArrayPane(effect, m_timeLine);
    array->setView(this);
    placeRow(summary, array, false);
    for (const OvEffectItem::LinePtr &line : lines) {
        QListWidgetItem *entry = addRow(kind, OvEffectPane::expandedHeight);
        entry->setData(nameWidgetRole, QVariant::fromValue<QWidget *>(array));
        auto *pane = new OvEffectPane(line, m_timeLine, false);
        pane->setView(this);
        pane->setEntry(entry);
        placeRow(entry, pane, true);
    }
    connect(array->form().extend, &QAbstractButton::toggled, this, [this, kind](bool checked) {
        const QList<QListWidgetItem *> entries = m_rows.value(kind);
        for (int i = 1; i < entries.size(); ++i)
            setRowHidden(row(entries.at(i)), !checked);
    });
}

void OvTimeEffectView::setRowHighlighted(QListWidgetItem *entry, bool on)
{
    auto *carrier = entry->data(nameWidgetRole).value<QWidget *>();
    if (!carrier)
        return;
    QLabel *name = nullptr;
    ObjectSeeker(carrier).descendants(true).byObjectName(QStringLiteral("name")).forEach([&name](QObject *const &object) {
        if (!name)
            name = qobject_cast<QLabel *>(object);
    });
    if (name)
        name->setStyleSheet(on ? QStringLiteral("color:rgb(38, 135, 254);") : QStringLiteral("color:#bbbbbb;"));
}

void OvTimeEffectView::repaintRows()
{
    for (int i = 0; i < count(); ++i) {
        if (auto *row = qobject_cast<OvRenderWidget *>(rowWidget(item(i))))
            row->timeArea()->update();
    }
    m_snapMask->update();
}

int OvTimeEffectView::snapToPoints(int time)
{
    QVector<int> candidates;
    const int start = fileStart();
    for (OvEffectPane *pane : panes())
        pane->line()->unselectedTimes(candidates, start);
    candidates.append(start);
    if (m_file)
        candidates.append(int(std::clamp<qint64>(start + m_file->playProperty().playtime, 0, 2 * qint64(dayMs))));
    std::stable_sort(candidates.begin(), candidates.end(), [time](int a, int b) {
        return std::llabs(qint64(a) - time) < std::llabs(qint64(b) - time);
    });
    const int nearest = candidates.first();
    const int reach = m_timeLine ? int(snapPixels * m_timeLine->spacing()) : 0;
    if (std::llabs(qint64(nearest) - time) > reach) {
        setSnapMark(hiddenSnapTime);
        return time;
    }
    setSnapMark(nearest);
    return nearest;
}

void OvTimeEffectView::setSnapMark(int time)
{
    m_snapTime = time;
    // A mark far outside the time area is hidden with its mask: an idle
    // mask over the rows would be composed into every repaint of them.
    if (time <= hiddenSnapTime) {
        m_snapMask->paintWith(nullptr);
        return;
    }
    if (!m_snapMask->isVisible() || !m_snapMask->maskPainter) {
        m_snapMask->paintWith([this](QPainter &painter) {
            if (!m_timeLine)
                return;
            const int x = m_timeLine->posOfTime(m_snapTime);
            painter.setPen(QPen(QColor(255, 90, 10), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawLine(x, 0, x, viewport()->height());
        });
    }
    m_snapMask->update();
}

int OvTimeEffectView::bandRowAt(const QPoint &at) const
{
    const QModelIndex index = indexAt(at);
    if (index.isValid())
        return index.row();
    return at.y() <= 0 ? 0 : std::max(count() - 1, 0);
}

void OvTimeEffectView::beginBand(const QPoint &at)
{
    m_band = QRect(at, at);
    m_bandStartRow = bandRowAt(at);
    m_bandScroll = verticalScrollBar()->value();
    clearSelection();
    m_bandMask->paintWith([this](QPainter &painter) {
        QRect shown = m_band.normalized();
        shown.translate(-m_bandMask->margins().left(), m_bandScroll - verticalScrollBar()->value());
        painter.fillRect(shown, QColor(255, 255, 255, 26));
    });
}

void OvTimeEffectView::updateBand(const QPoint &at)
{
    m_band.setBottomRight(at);
    m_bandMask->update();
    clearSelection();
    const int here = bandRowAt(at);
    const int last = std::max(here, m_bandStartRow);
    // The band was begun at another scroll position: it is kept where it
    // was drawn on the rows.
    const QRect band = m_band.normalized().translated(0, m_bandScroll - verticalScrollBar()->value());
    for (int i = std::min(here, m_bandStartRow); i <= last && i < count(); ++i) {
        QWidget *row = rowWidget(item(i));
        if (!row)
            continue;
        const QRect mapped(row->mapFrom(viewport(), band.topLeft()), band.size());
        if (auto *pane = qobject_cast<OvEffectPane *>(row)) {
            if (!isRowHidden(i) && pane->selectInRect(mapped))
                addToSelection(pane);
            continue;
        }
        const int middle = row->height() / 2;
        if (mapped.top() > middle || mapped.bottom() < middle)
            continue;
        while (i + 1 < count() && isRowHidden(i + 1)) {
            ++i;
            if (auto *hidden = qobject_cast<OvEffectPane *>(rowWidget(item(i)))) {
                if (hidden->selectInTimeRange(mapped))
                    addToSelection(hidden);
            }
        }
    }
}

void OvTimeEffectView::endBand() { m_bandMask->paintWith(nullptr); }

void OvTimeEffectView::clearSelection()
{
    // Every row, not only the listed ones: a row selected by its own line
    // leaves nothing behind either.
    for (OvEffectPane *pane : panes()) {
        if (!pane->line()->selection().isEmpty())
            pane->clearSelection();
    }
    m_selection.clear();
}

void OvTimeEffectView::addToSelection(OvEffectPane *pane)
{
    if (pane && !m_selection.contains(pane))
        m_selection.append(pane);
}

void OvTimeEffectView::selectInKind(int kind, const OvEffectItem::Hits &hits)
{
    int line = 0;
    for (QListWidgetItem *entry : m_rows.value(kind)) {
        auto *pane = qobject_cast<OvEffectPane *>(rowWidget(entry));
        if (!pane)
            continue;
        if (line < hits.lines.size() && !hits.lines.at(line).points.isEmpty()) {
            pane->setSelection(hits.lines.at(line).points);
            addToSelection(pane);
        }
        ++line;
    }
}

QPair<int, int> OvTimeEffectView::selectionShiftBounds() const
{
    int lo = -dayMs;
    int hi = dayMs;
    for (const OvEffectPane *pane : m_selection) {
        const QPair<int, int> bounds = pane->line()->selectionTimeBounds();
        lo = std::max(lo, bounds.first);
        hi = std::min(hi, bounds.second);
    }
    return {lo, hi};
}

void OvTimeEffectView::moveSelection(int dt)
{
    for (OvEffectPane *pane : m_selection)
        pane->line()->moveSelection(dt);
}

void OvTimeEffectView::moveSelection(int dt, double dv)
{
    for (OvEffectPane *pane : m_selection)
        pane->line()->moveSelection(dt, dv);
}

void OvTimeEffectView::deleteSelection()
{
    beginSelectionEdit();
    QList<int> kinds;
    for (OvEffectPane *pane : m_selection) {
        if (const OvEffectItem *item = pane->line()->item()) {
            if (!kinds.contains(item->type()))
                kinds.append(item->type());
        }
        pane->deleteSelectedPoints();
    }
    m_selection.clear();
    finishEdit(kinds);
}

void OvTimeEffectView::beginEdit(int kind)
{
    if (m_editBefore.contains(kind))
        return;
    OvTimeEffect *effects = timeEffect();
    const OvEffectItem *item = effects ? effects->effectItem(kind) : nullptr;
    m_editBefore.insert(kind, item ? item->pack().clone() : OvDataPack::nullHandle());
}

void OvTimeEffectView::beginSelectionEdit()
{
    for (const OvEffectPane *pane : qAsConst(m_selection))
        if (const OvEffectItem *item = pane->line()->item())
            beginEdit(item->type());
}

void OvTimeEffectView::publishKind(int kind)
{
    finishEdit({kind});
}

void OvTimeEffectView::finishEdit(QList<int> kinds)
{
    for (int begun : m_editBefore.keys())
        if (!kinds.contains(begun))
            kinds.append(begun);
    const QMap<int, OvDataPack> before = m_editBefore;
    m_editBefore.clear();
    OvProgramFileItem *file = fileItem();
    OvTimeEffect *effects = timeEffect();
    if (!file || !effects)
        return;
    QList<OvKeyFrameEditCommand::Edit> edits;
    for (int changed : kinds) {
        OvEffectItem *item = effects->effectItem(changed);
        if (!item)
            continue;
        OvKeyFrameEditCommand::Edit edit;
        edit.kind = changed;
        edit.after = item->pack().clone();
        if (!before.contains(changed)) {
            // Not begun here (nothing to go back to): the peers are told
            // all the same.
            auto update = std::make_shared<CmdImpl::Effect::EffectUpdate>(file, changed, edit.after);
            if (update->canExecute())
                OvCMD::OvCommandManager::instance()->relayCommand(update);
            continue;
        }
        edit.before = before.value(changed);
        if (edit.before.isValid() && edit.before.compare(edit.after))
            continue;
        edits.append(edit);
    }
    if (!edits.isEmpty())
        OvCMD::executeCommand(std::make_shared<OvKeyFrameEditCommand>(file, edits));
}

void OvTimeEffectView::removeKindShortcut()
{
    QListWidgetItem *entry = currentItem();
    OvProgramFileItem *file = fileItem();
    if (!entry || !file)
        return;
    // The peers switch the kind off too.
    OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(file, entry->data(kindRole).toInt(), false));
}

void OvTimeEffectView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    if (ctrl && event->key() == Qt::Key_C) {
        copyPoints();
    } else if (ctrl && event->key() == Qt::Key_X) {
        copyPoints();
        deleteSelection();
    } else if (ctrl && event->key() == Qt::Key_V) {
        pastePoints();
    } else if (shift && !ctrl && event->key() == Qt::Key_Delete) {
        removeKindShortcut();
    } else if (!ctrl && !shift && event->key() == Qt::Key_Delete) {
        deleteSelection();
    } else {
        QListWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void OvTimeEffectView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
        return;
    }
    QListWidget::wheelEvent(event);
}
