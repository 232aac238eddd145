#pragma once
// The footer strip of a master with an open project: the display machines
// that carry its remote outputs, as up to four state icons with tool tips
// and a "more" button whose popup lists them all. A display machine is in
// state 2 (connected, related, held by this master and clock-synchronised),
// 0 (the same, clock not yet synchronised) or 1 (anything else). On any
// other station, and while no project is open, the strip is empty.
//
// A machine is matched to an output by the exact address part of its
// connection name, so 192.168.1.1 never stands for 192.168.1.10.
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

class OvDisplayStatusWidget : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        int state = 1;
        QString text;
    };
    // Bus messages the strip follows.
    static const QList<int> &messages();

    explicit OvDisplayStatusWidget(QWidget *parent = nullptr);

    void refreshDisplayStatus();
    // Closes an open popup; with `show` builds and shows it again.
    void showPopup(bool show);

    const QList<Entry> &entries() const { return shown; }
    QWidget *popup() const { return popupWidget; }
    QStringList synchronisedNames() const { return synchronised; }
    bool projectOpen() const { return isProjectOpen; }
    static QString stateText(int state);
    // The address part of a connection name: the text before its first ":".
    static QString addressOf(const QString &connectionName);

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QList<Entry> collectEntries() const;
    void showEntries();
    void closePopup();
    QPixmap iconOf(int state) const;

    std::function<void(bool)> popupCallback;
    QList<Entry> shown;
    QList<QPixmap> icons;
    QStringList stateTexts;
    QStringList textStyles;
    QPointer<QWidget> popupWidget;
    QStringList synchronised;
    bool isProjectOpen = false;

    QLabel *label = nullptr;
    QList<QLabel *> iconLabels;
    QPushButton *btnMore = nullptr;
    QLabel *labelNity = nullptr;
};
