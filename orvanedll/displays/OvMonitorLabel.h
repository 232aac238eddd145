#pragma once
// The entry of one output or one screen in the output and screen editor's
// lists: the name, a delete button and, for outputs, a visibility toggle
// that opens or closes the output in the editor's edited copy.
#include "ui/OvClickedLabel.h"

#include <QWeakPointer>

struct st_MonitorEditItem;
namespace OvUILIB {
class OvToolButton;
}

class OvMonitorLabel : public OvClickedLabel
{
    Q_OBJECT
public:
    OvMonitorLabel(QWidget *parent, bool isScreen);

    // The editor owns the record and sets this after construction.
    QWeakPointer<st_MonitorEditItem> itemRecord;

    bool isScreen() const { return m_isScreen; }
    // Shows the output's state; changes nothing else and emits nothing.
    void setVisibleState(bool visible);
    OvUILIB::OvToolButton *visibilityButton() const { return m_visibilityButton; }
    OvUILIB::OvToolButton *deleteButton() const { return m_deleteButton; }

signals:
    void deleteSignal();
    void enabledChangedSignal();

public slots:
    void onEnabled();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    OvUILIB::OvToolButton *m_visibilityButton = nullptr;
    OvUILIB::OvToolButton *m_deleteButton = nullptr;
    bool m_isScreen = false;
};
