#pragma once
// The time-line node of one program file item placed on a layer. Its cell
// and key-frame view come with the layer rows of their own; until then the
// node follows the file and its time properties for the program row.
#include <QObject>
#include <QPointer>

class OvProgramFileItem;
class OvTimeLineLayer;

class OvTimeLineFile : public QObject
{
    Q_OBJECT
public:
    enum Message { MsgTimeProperty = 1501 };

    OvTimeLineFile(OvProgramFileItem *file, OvTimeLineLayer *layer);
    ~OvTimeLineFile() override;

    OvProgramFileItem *file() const { return m_file; }
    OvTimeLineLayer *layer() const { return m_layer; }
    QString name() const;
    // Where the file's time span starts and ends on the program, ms, as the
    // last time-property messages left them.
    qint64 startTime() const { return m_start; }
    qint64 endTime() const { return m_end; }

    // The node moved into another layer's map (the node stays the same).
    void moveToLayer(OvTimeLineLayer *layer);

    // The key-frame view shown in the program row, when one is made; it is
    // deleted with the node.
    void setEffectView(QWidget *view);
    QWidget *effectView() const { return m_effectView; }

protected:
    void customEvent(QEvent *event) override;

private:
    void timePropertyDone(const QString &name, qint64 value);

    QPointer<OvProgramFileItem> m_file;
    OvTimeLineLayer *m_layer = nullptr;
    QPointer<QWidget> m_effectView;
    qint64 m_start = 0;
    qint64 m_end = 0;
};
