#pragma once
// A row of the program library: one pre-plan item of a folder with its
// number and name, thumbnail, shortcut text, KV key and in-use pictures and
// the buttons that call ("调用"), insert ("插播") or revoke ("停用") it on
// the stage of the current work mode. The row deletes the entry of the
// folder's list that carries it.
#include "ui/programeditor/OvProgramLibItemWidget.h"

class OvLineEdit;
class QLabel;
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
    // The name editor, made on first use.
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
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildForm();
    void bindPrePlan(OvPrePlanMediaItem *prePlan);
    void call(int fade);
    void revoke();
    void endRename();
    void commitRename();
    void setStateColour(bool red);
    bool usesBrokenMedia() const;
    void setPageEnterEnabled(bool enabled);

    QListWidgetItem *m_entry = nullptr;
    QLabel *m_useFlag = nullptr;
    QLabel *m_thumbnail = nullptr;
    OvLineEdit *m_editor = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_kvShortcut = nullptr;
    QLabel *m_shortcut = nullptr;
    QFrame *m_buttons = nullptr;
    OvToolButton *m_insert = nullptr;
    OvToolButton *m_push = nullptr;
    OvToolButton *m_revoke = nullptr;
    bool m_red = false;
};
