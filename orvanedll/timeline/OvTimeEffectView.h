#pragma once
// The key-frame lines of one placed file under its program row: one row
// per line of each switched-on kind (a kind of several lines first gets a
// summary row), drawn and edited by the effect panes. The view keeps the
// selection of rows across kinds, draws the selection band and the snap
// mark over the rows, snaps dragged times to key points and the file's
// ends, and copies, cuts, pastes and deletes selected points through the
// "timeline_points" clipboard. It follows its file's time effect: a kind
// switched on gets its rows, one switched off loses them.
//
// The peers learn of a finished point edit as the key-frame update command
// of its kind (the kind's whole "effectItem" pack); the view itself
// already holds the edit and does not run it again. An edit that begins
// here (`beginEdit`) and changes its kinds is one entry of the undo
// history when it is published.
#include "timeline/OvEffectItem.h"

#include <QListWidget>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QVector>

class OvEffectArrayPane;
class OvEffectPane;
class OvMaskWidget;
class OvProgramFileItem;
class OvTimeEffect;
class OvTimeLine;
class OvTimeLineFile;
class OvTimeProgramWidget;


class OvTimeEffectView : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kindRole = 200;
    static constexpr int rowWidgetRole = 100;
    static constexpr int nameWidgetRole = 101;
    static constexpr int startSnapTime = -1000000;
    static constexpr int hiddenSnapTime = -100000;
    static constexpr int snapPixels = 4;
    static constexpr int dayMs = 86400000;

    OvTimeEffectView(OvTimeProgramWidget *row, OvTimeLineFile *file, QWidget *parent);
    ~OvTimeEffectView() override;

    OvTimeLine *timeLine() const { return m_timeLine; }
    OvProgramFileItem *fileItem() const;
    OvTimeEffect *timeEffect() const;

    int snapToPoints(int time);
    void setSnapMark(int time);
    int snapTime() const { return m_snapTime; }
    void beginBand(const QPoint &at);
    void updateBand(const QPoint &at);
    void endBand();
    QRect band() const { return m_band; }
    void clearSelection();
    void addToSelection(OvEffectPane *pane);
    int selectionCount() const { return m_selection.size(); }
    const QList<OvEffectPane *> &selection() const { return m_selection; }
    void selectInKind(int kind, const OvEffectItem::Hits &hits);
    QPair<int, int> selectionShiftBounds() const;
    void moveSelection(int dt);
    void moveSelection(int dt, double dv);
    void deleteSelection();
    void copyPoints();
    void pastePoints();
    int fileStart() const;
    // Why the last paste left records out; empty when all of them landed.
    QString lastPasteRefusal() const { return m_pasteRefusal; }
    // Notes the kind's lines as an edit begins (once per edit), so that
    // the published edit can be undone; `beginSelectionEdit` does so for
    // every kind of the selection.
    void beginEdit(int kind);
    void beginSelectionEdit();
    // Ends the edit: tells the peers the lines of the kind and of every
    // kind the edit began on as they stand now, one undo entry for those
    // that changed.
    void publishKind(int kind);

    // The entries of a kind in order, and their rows.
    QList<QListWidgetItem *> entriesOf(int kind) const { return m_rows.value(kind); }
    static QWidget *rowWidget(const QListWidgetItem *entry);
    OvEffectPane *paneOf(int kind, int lineIndex) const;
    OvEffectArrayPane *arrayPaneOf(int kind) const;
    QList<OvEffectPane *> panes() const;
    // Whether the row may be resized from here: the lowest 5 pixels of the
    // header column.
    static bool mayResizeRow(int width, int height, const QPoint &point);

public slots:
    void effectSwitch(int effet, bool onOrOff);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void switchKind(int kind, bool on);
    QListWidgetItem *addRow(int kind, int height);
    void placeRow(QListWidgetItem *entry, QWidget *row, bool resizable);
    void setRowHighlighted(QListWidgetItem *entry, bool on);
    int bandRowAt(const QPoint &at) const;
    void repaintRows();
    void refuse(const QString &why);
    void removeKindShortcut();
    // `publishKind` for the kinds and every kind the edit began on.
    void finishEdit(QList<int> kinds);

    QPointer<OvTimeLineFile> m_file;
    QPointer<OvTimeProgramWidget> m_programRow;
    OvTimeLine *m_timeLine = nullptr;
    OvMaskWidget *m_snapMask = nullptr;
    OvMaskWidget *m_bandMask = nullptr;
    QMap<int, QList<QListWidgetItem *>> m_rows;
    QRect m_band;
    int m_bandScroll = 0;
    int m_bandStartRow = 0;
    QList<OvEffectPane *> m_selection;
    int m_snapTime = startSnapTime;
    QString m_pasteRefusal;
    // Per kind of the edit under way, its "effectItem" pack as the edit
    // began (a null handle: the kind was off).
    QMap<int, OvDataPack> m_editBefore;
};
