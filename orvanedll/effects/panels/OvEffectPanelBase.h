#pragma once
// The block of one render effect on the program-file page: a head row with
// the fold button, the effect's name and its restore, delete, on/off and
// time-line buttons, and below it the effect type's parameter panel (its
// body, from the panel registry). Every click and every parameter change of
// the body becomes an effect command of the bound file (undoable, sent to
// the peer stations); the page hands the effect's new state back when the
// command announces it. A type without a panel in this build says so in the
// body's place.
//
// The frame holds its file by QPointer: a file that is deleted, or that has
// left its program, unbinds the frame, and a click then runs nothing. A
// command that is refused, or a click with no file to act on, is logged as
// a warning.
#include "media/OvEffectTypes.h"

#include <QList>
#include <QPointer>
#include <QSizePolicy>
#include <QWidget>

class OvEffectPanelBody;
class OvProgramFileItem;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
namespace OvUILIB {
class OvToolButton;
}

class OvEffectPanelBase : public QWidget
{
    Q_OBJECT
public:
    enum { CoverEffect = 2, AdvancedRgbEffect = 29, TimeLineDataType = 1, CurrentFileMessage = 1004 };
    static constexpr int bodyLabelWidth = 100;
    // The head row's name is never narrower, however short.
    static constexpr int nameMinimumWidth = 90;

    explicit OvEffectPanelBase(int type, QWidget *parent = nullptr);

    int effectType() const { return m_type; }
    // The type's default list from the effect table; empty for a type the
    // table does not hold.
    static QList<RenderEffectParam> defaultEffectParams(int type);
    // Null when the registry has no panel for the type.
    OvEffectPanelBody *body() const { return m_body; }
    // The body, or the note standing in for it.
    QWidget *paramArea() const;

    // Binds the frame to the file whose effect of the type it edits; null
    // unbinds it. Nothing else changes.
    void setProgramFileItem(OvProgramFileItem *file);
    // The bound file while it is alive and in its program; else null.
    OvProgramFileItem *programFileItem() const;

    // Shows the type's name and hands the list to the body.
    void setParams(const QList<RenderEffectParam> &params);
    QList<RenderEffectParam> params() const;
    void setEffectName(const QString &name);
    QString title() const;
    void setEffectEnabled(bool on);
    bool isEffectEnabledShown() const;
    void setEffectLineEdit(bool on);
    bool isEffectLineEditShown() const;
    // False (a type without parameters): the fold button pressed and, with
    // restore, disabled; the body stays as it is. True releases the fold
    // button and gives both buttons back.
    void setFoldable(bool foldable);
    // Presses the fold button and hides the body.
    void foldBody();
    // While a playing time line drives the effect its parameters and their
    // restore are not edited by hand.
    void setHeldByTimeLine(bool held);
    bool isHeldByTimeLine() const { return m_heldByTimeLine; }
    // Runs the modify-effect command with the type's default list; what
    // restore does for every type without a body of its own.
    void applyDefaultParams();

    OvUILIB::OvToolButton *foldButton() const { return m_fold; }
    OvUILIB::OvToolButton *restoreButton() const { return m_restore; }
    OvUILIB::OvToolButton *deleteButton() const { return m_delete; }
    OvUILIB::OvToolButton *enableButton() const { return m_enabled; }
    OvUILIB::OvToolButton *timeEditButton() const { return m_timeEdit; }

signals:
    void restoreClicked();
    void deleteClicked();
    void enbaledChanged(bool on);

private:
    void buildHeadRow();
    OvUILIB::OvToolButton *addHeadButton(const char *name, int side);
    void addSpacer(int width, QSizePolicy::Policy policy = QSizePolicy::Fixed);
    void decorateButtons();
    void placeBody();
    void placeUnavailableNote();
    void connectButtons();
    void applyEditState();
    // The file to act on; null (with the warning logged) when there is none.
    OvProgramFileItem *fileFor(const char *what);
    void warnRefused(const char *what) const;
    int timeLineKind() const;

    void onFold(bool folded);
    void onRestore();
    void onDelete();
    void onEnable(bool on);
    void onTimeEdit(bool on);
    void onParamChanged();

    const int m_type;
    QPointer<OvProgramFileItem> m_file;
    QList<RenderEffectParam> m_params;
    OvEffectPanelBody *m_body = nullptr;
    QWidget *m_unavailable = nullptr;
    QLabel *m_values = nullptr;
    QVBoxLayout *m_column = nullptr;
    QFrame *m_head = nullptr;
    QHBoxLayout *m_row = nullptr;
    QLabel *m_name = nullptr;
    OvUILIB::OvToolButton *m_fold = nullptr;
    OvUILIB::OvToolButton *m_restore = nullptr;
    OvUILIB::OvToolButton *m_delete = nullptr;
    OvUILIB::OvToolButton *m_enabled = nullptr;
    OvUILIB::OvToolButton *m_timeEdit = nullptr;
    bool m_foldable = true;
    bool m_lineEditOn = false;
    bool m_heldByTimeLine = false;
};
