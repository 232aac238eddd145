#pragma once
// One tab of the media library's vertical tab bar: the top-level media
// group it stands for. A double click renames it in place (through the
// rename command, so every station agrees), a right click offers the group
// menu, and media dragged onto it move into its group.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class OvMediaGroup;
class QLineEdit;

class OvGroupNaviItem : public QWidget
{
    Q_OBJECT
public:
    // Group types of the fixed libraries (media, play lists, sub-programs,
    // pre-plans, tools, effects): neither deleted nor renamed from a tab.
    static constexpr int fixedGroupTypes = 0x5F;
    static constexpr int fileKinds = 0xE047;

    explicit OvGroupNaviItem(OvMediaGroup *group, QWidget *parent = nullptr);

    OvMediaGroup *group() const { return m_group; }
    QString name() const { return m_name; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isDropHighlighted() const { return m_dropHighlight; }
    QColor textColor() const { return m_textColor; }
    QColor backgroundColor() const { return m_background; }
    QLineEdit *editor() const { return m_editor; }
    void setCommandFunction(std::function<void(int)> function) { m_command = std::move(function); }

    bool groupMenuVisible(int id) const;
    void beginRename();
    // What a drop of these ids (from this process) does: moves the first
    // into the tab's group; true when it moved.
    bool dropMediaIds(const QStringList &ids);
    // Whether a drag of these ids may drop here.
    bool acceptsMediaIds(const QStringList &ids) const;

signals:
    void clicked();
    void editName(const QString &name);

public slots:
    void onNameEditFinished();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setDropHighlight(bool on);

    QPointer<OvMediaGroup> m_group;
    bool m_selected = false;
    QColor m_background;
    QColor m_textColor;
    QString m_name;
    bool m_dropHighlight = false;
    bool m_editable = true;
    QLineEdit *m_editor = nullptr;
    std::function<void(int)> m_command;
};
