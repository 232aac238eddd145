#pragma once
// A row of the program library: one pre-plan item of a folder with its
// number and name, thumbnail, shortcut text, KV key and in-use pictures and
// the buttons that call ("调用"), insert ("插播") or revoke ("停用") it on
// the stage of the current work mode. The row deletes the entry of the
// page's list that carries it.
//
// The row's form is never shown: it holds what the row shows, and the
// page's list paints it in the entry's place (paintRow), so thousands of
// rows add no widget to lay out, style, paint or pass the pointer through.
// Only the name editor is a real child of the list, and only while a name
// is edited.
#include "ui/programeditor/OvProgramLibItemWidget.h"

#include <QImage>
#include <QPointer>

class OvLineEdit;
class QLabel;
class QPainter;
class QListWidgetItem;
namespace OvUILIB {
class OvToolButton;
}
using OvUILIB::OvToolButton;
class OvStageItem;

class OvProgreamListDispItem : public OvProgramLibItemWidget
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 32;
    static constexpr int mediaStateMessage = 1628;
    // How long after the editor finished the rename is committed, so that a
    // focus change and a return key end it once.
    static constexpr int renameCommitDelayMs = 10;

    OvProgreamListDispItem(QListWidgetItem *entry, QWidget *page);
    ~OvProgreamListDispItem() override;

    void setItem(OvMediaItemBase *item) override;
    void beginRename() override;
    QListWidgetItem *entry() const { return m_entry; }

    // The stage of the current work mode: the output with "RealMode" on,
    // else the pre-edit stage.
    static OvStageItem *workModeStage();
    static bool isRealMode();

    QLabel *nameLabel() const { return m_name; }
    QLabel *useFlagLabel() const { return m_useFlag; }
    QLabel *kvLabel() const { return m_kvShortcut; }
    QLabel *shortcutLabel() const { return m_shortcut; }
    QLabel *thumbnailLabel() const { return m_thumbnail; }
    // The name editor over the row's name; made by beginRename (or when asked
    // for) and gone again once the rename is committed.
    OvLineEdit *nameEditor();
    OvToolButton *callButton() const { return m_push; }
    OvToolButton *insertButton() const { return m_insert; }
    OvToolButton *revokeButton() const { return m_revoke; }
    // The picture paths the row shows for a using state and a KV key (an
    // empty path for none; null for a key value that keeps the picture).
    static QString usingPicture(int usingFlags);
    // A pre-plan reported a change of its media's state (bus 1628, which
    // the page takes once for all its rows): red while the row's pre-plan,
    // when it is the one reporting, uses broken media, or while the row's
    // own item is broken.
    void onMediaStateMessage(const void *changed);
    static const char *kvPicture(int kvKey);
    // Whether the name shows in the colour of broken media.
    bool isShownRed() const { return m_red; }

    // Where the parts of the form stand in a row painted at rowRect: the
    // name (and its editor), and each call button while it shows.
    static QRect nameRect(const QRect &rowRect);
    QRect buttonRect(const QRect &rowRect, const OvToolButton *button) const;
    // The shown button under the point of a row painted at rowRect, or null.
    OvToolButton *buttonAt(const QRect &rowRect, const QPoint &point) const;
    // Paints the row into rowRect of the page's list: the ground (lit
    // when hovered or selected), pictures, texts and the shown buttons, the
    // hovered or pressed one in that state.
    void paintRow(QPainter &painter, const QRect &rowRect, bool lit, const OvToolButton *hovered,
                  const OvToolButton *pressed) const;
    // The entry's place in its list's viewport (empty while not laid out),
    // and a point of the row on the screen, as the pointer reaches it.
    QRect shownRect() const;
    QPoint mapRowToGlobal(const QPoint &inRow) const;
    // Repaints the entry after a change of what the row shows.
    void refreshShown() const;

public slots:
    void mediaItemNameChanged();
    void onItemThumbChanged();
    void onShortCutChanged(const QString &text);
    void onKvShortCutChanged();
    void onMediaStateChanged();
    void onUsingStateChanged();
    void onInvokeTypeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void bindPrePlan(OvPrePlanMediaItem *prePlan);
    void call(int fade);
    void revoke();
    void endRename();
    void commitRename();
    void setStateColour(bool red);
    bool usesBrokenMedia() const;

    QListWidgetItem *m_entry = nullptr;
    QLabel *m_useFlag = nullptr;
    QLabel *m_thumbnail = nullptr;
    QPointer<OvLineEdit> m_editor;
    QLabel *m_name = nullptr;
    QLabel *m_kvShortcut = nullptr;
    QLabel *m_shortcut = nullptr;
    QFrame *m_buttons = nullptr;
    OvToolButton *m_insert = nullptr;
    OvToolButton *m_push = nullptr;
    OvToolButton *m_revoke = nullptr;
    // The button pictures (four-state strips) of the pre-plan's data type.
    QImage m_insertStrip, m_pushStrip, m_revokeStrip;
    bool m_red = false;
    // Whether the list has painted the row: before, a change needs no repaint.
    mutable bool m_painted = false;
};
