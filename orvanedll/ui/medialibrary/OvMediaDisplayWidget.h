#pragma once
// The base of every widget that shows one node of the media library (the
// list rows and the grid tiles): it binds the widget to its node, follows
// the bus messages about that node and owns the media item menu (which
// entries show, which are checked, what each does) with the properties and
// settings dialogs two of its entries open. It always lives in a media
// container, whose selection, group and command handlers it uses.
#include "ui/medialibrary/OvMediaNodeActions.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class OvMediaContainerBase;
class OvMediaGroup;
class OvMediaItemBase;
class OvMediaNode;
class OvPrePlanMediaItem;
struct st_ScreenShotMediaStru;

class OvMediaDisplayWidget : public QFrame
{
    Q_OBJECT
public:
    // Bus messages about the bound node.
    enum Message { ItemChanged = 1605, GroupRenamed = 1611, PictureSizeChanged = 1613, CurrentPrePlan = 1275 };

    explicit OvMediaDisplayWidget(OvMediaContainerBase *container);
    // A widget of the container whose widget part lives under another
    // parent (the list keeps its rows' never-shown parts apart).
    OvMediaDisplayWidget(OvMediaContainerBase *container, QWidget *parent);
    ~OvMediaDisplayWidget() override;

    OvMediaContainerBase *container() const { return m_container; }
    OvMediaNode *node() const { return m_node; }
    // The bound media item, or null for a folder or no node.
    OvMediaItemBase *mediaItem() const;
    OvMediaGroup *mediaGroup() const;
    int displayFlag() const { return m_displayFlag; }
    QString shortCutText() const { return m_shortCutText; }

    virtual bool setNode(OvMediaNode *node);
    // Lets the node go: the widget follows it no more and shows nothing of
    // it, as a widget never bound (a grid reuses its tiles so).
    virtual void releaseNode();
    // Hands the widgets to the widget reaper, which deletes them over the
    // next turns of the event loop: each lets go of its node, every bus
    // message and its container first, so that a widget waiting for its
    // turn outlives its item and its container safely.
    static void reapLater(const QList<OvMediaDisplayWidget *> &widgets);
    static void reapLater(const QList<std::shared_ptr<OvMediaDisplayWidget>> &widgets);
    virtual void refreshState() = 0;
    virtual void setDisplayFlag(int flag) { m_displayFlag = flag; }
    virtual void refreshName() = 0;
    virtual void refreshGroupName() {}
    virtual void beginRename() {}
    virtual void showShortCut(const QString &text) { (void)text; }
    virtual void onPrePlanBound() {}
    // What the thumbnail grid asks of its tiles; a list row answers with
    // these defaults.
    virtual void setPrePlanNumber(int number) { (void)number; }
    virtual bool isRenaming() const { return false; }
    virtual bool isPreviewPlaying() const { return false; }
    virtual void setTileOption(bool on) { (void)on; }

    // The media item menu's three functions (the list container builds the
    // same menu for its rows from them).
    virtual bool menuVisibled(int id);
    virtual bool menuExec(int id);
    virtual bool menuChecked(int id);

    // How "访问文件位置" shows a file; the desktop's file manager by default
    // (tests point it at a private bus).
    static inline std::function<bool(const QString &file)> revealFile;

    void invokePrePlan(bool play);
    void updatePrePlan(int mode);
    void showProperties();
    void openSettings();
    // The screen capture item's settings; OK applies them by command.
    static void editScreenCapture(OvMediaItemBase *item, QWidget *parent, const st_ScreenShotMediaStru *start);

signals:
    void willDelete();

public slots:
    virtual void onItemThumbChanged() = 0;
    virtual void onMediaStateChanged() = 0;
    void onShortCutChanged(const QString &text);
    void onKvShortCutChanged() {}

protected:
    // The list rows refresh their state after the settings dialog closed.
    virtual bool refreshesAfterSettings() const { return false; }
    // The grid's tiles offer the zoom levels; the list rows never do.
    virtual bool offersZoomLevels() const { return true; }

    void customEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void detachForReaping();
    bool isSingleSelection() const;
    bool activeGroupIsReserved() const;
    int parentGroupType() const;
    bool itemMenuVisible(int id) const;
    bool folderMenuVisible(int id) const;
    void deleteSelection();
    void deletePrePlans(const QList<OvMediaNode *> &nodes);
    // Posts the removals with the shown group touched, so that it tells its
    // views once, after the last removal.
    void removeTouchingTheGroup(const QList<OvMediaNode *> &nodes, QList<OvMediaNodeActions::Kept> *kept);
    void openFileLocation();
    void toggleKeepOpen();
    // "启动图片优化" of a picture item: on with the size asked for, or off.
    void optimisePicture();
    void bindKvKey(int key);

    OvMediaContainerBase *m_container = nullptr;
    QPointer<OvMediaNode> m_node;
    int m_displayFlag = 0;
    QString m_shortCutText;
};
