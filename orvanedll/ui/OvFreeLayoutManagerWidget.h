#pragma once
// The content of the "管理布局" dialog: one row per custom layout, renamed in
// place or deleted. It changes nothing itself; after Ok the layout reads the
// final names and the renames (new name -> name the row was built with).
#include <QMap>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QScrollBar;

class OvFreeLayoutManagerWidget : public QWidget
{
    Q_OBJECT
public:
    // Byte limit of a layout name, counted in GBK: names made on the other
    // platform (whose local encoding is GBK) still fit, and a Chinese
    // character counts two bytes here as there.
    static constexpr int kNameBytes = 12;

    explicit OvFreeLayoutManagerWidget(QWidget* parent = nullptr);
    ~OvFreeLayoutManagerWidget() override;

    QStringList names() const;
    QMap<QString, QString> renames() const { return m_renames; }
    void addRow(const QString& name);
    // Finished-editing check of the row built with `original`; the text is
    // trimmed in place. True accepts the rename.
    bool checkRename(QString& text, const QString& original);
    QListWidget* listWidget() const { return m_list; }
    QScrollBar* separateScrollBar() const { return m_scrollBar; }
    // The text cut to kNameBytes GBK bytes between characters.
    static QString cutToNameBytes(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void coupleScrollBars();

    QWidget* m_header = nullptr;
    QListWidget* m_list = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QMap<QString, QString> m_renames;
};
