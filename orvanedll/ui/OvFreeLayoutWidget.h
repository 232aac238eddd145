#pragma once
// The work area of the main window: the panels float and dock in it as free
// layout items. Keeps the real-mode and pre-edit default arrangements, named
// layouts saved by the user, and all of it in the setting "WindowLayout".
#include "singleton/CreateInstance.h"

#include <QFrame>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <tuple>

class OvFreeLayoutItem;
class OvUniqueName;
class QMenu;

class OvFreeLayoutWidget : public QFrame, public CreateInstance<OvFreeLayoutWidget>
{
    Q_OBJECT
public:
    // placement (fractions of the layout), visible, locked
    using Placement = std::tuple<QRectF, bool, bool>;
    enum Flag { LimitMouse = 1, RelativeRelayout = 2 };

    explicit OvFreeLayoutWidget(int flags = 0, QWidget* parent = nullptr);
    ~OvFreeLayoutWidget() override;

    OvFreeLayoutItem* addChild(const QString& title, QWidget* content, const Placement& realDefault,
                               const Placement& preEditDefault);
    OvFreeLayoutItem* addFloatChild(const QString& title, QWidget* content, const QRectF& relative);
    // addChild for a host that reaches the layout through its meta object
    // only (it links nothing of this library).
    Q_INVOKABLE QWidget* addPanel(const QString& title, QWidget* content, const QRectF& realPlacement,
                                  bool realVisible, const QRectF& preEditPlacement, bool preEditVisible);

    OvFreeLayoutItem* currentItem() const;
    void setCurrentItem(OvFreeLayoutItem* item);
    QList<OvFreeLayoutItem*> items() const { return m_items; }
    OvFreeLayoutItem* freeLayoutItem(int index) const { return m_items.value(index); }
    QStringList layoutNames() const { return m_layoutNames; }
    QMap<QString, QByteArray> layoutBuffers() const { return m_layoutBuffers; }
    bool limitMouse() const { return m_flags & LimitMouse; }
    bool relativeRelayout() const { return m_flags & RelativeRelayout; }
    QString uniqueName() const;

    Q_INVOKABLE void initialize();
    // False (and nothing changed) when the text does not read whole.
    bool loadFromString(const QString& text);
    QString saveToString() const;
    QByteArray toBuffer() const;
    void fromBuffer(const QByteArray& buffer);
    void useLayout(const QString& name);
    void useDefaultLayout();
    void usePreEditLayout();
    void updateLayout(const QString& name, const QByteArray& buffer = QByteArray());
    void refresh(const QStringList& names, const QMap<QString, QString>& renames);
    Q_INVOKABLE void setupMenu(QMenu* menu);
    void saveLayoutAs(const QString& chosen, const QStringList& namesAtMenu);
    void manageLayouts();
    // Texts a new layout name may not take; true keeps the name dialog open.
    bool checkNewLayoutName(QString& text, const QStringList& namesAtMenu);

    // Writes the window layout string through the SetWindowLayout command;
    // false (and logged) when the command is missing or refused.
    static bool applyWindowLayout(const QString& text);

    static QString realLayoutName();
    static QString preEditLayoutName();
    static QString systemLayoutName();
    // Characters a layout name may not hold (the new-name and manager dialogs).
    static QString forbiddenNamePattern();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyDefaults(QHash<OvFreeLayoutItem*, Placement>& defaults);
    void watchSubtree(QObject* object);

    int m_flags = 0;
    QList<OvFreeLayoutItem*> m_items;
    QHash<OvFreeLayoutItem*, Placement> m_realDefaults;
    QHash<OvFreeLayoutItem*, Placement> m_preEditDefaults;
    QStringList m_layoutNames;
    QMap<QString, QByteArray> m_layoutBuffers;
    QPointer<OvFreeLayoutItem> m_current;
    OvUniqueName* m_nameGenerator = nullptr;
    bool m_arranged = false;
};
