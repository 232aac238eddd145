#pragma once
// The one-key shortcut field of the pre-plan page: a read-only line edit; a
// click opens the inner editor over it, the next key press decides the new
// shortcut and closes the editor. The field reports a change and leaves its
// own text alone: the owner accepts it through setShortcut.
#include <QLineEdit>

class OvShortcutsEdit;

class OvShortcutsDlg : public QLineEdit
{
    Q_OBJECT
public:
    explicit OvShortcutsDlg(QWidget *parent = nullptr);

    // Shows the shortcut in the field and in the inner editor.
    void setShortcut(const QString &text);
    OvShortcutsEdit *editor() const { return m_editor; }
    bool isCapturing() const;

signals:
    void shortcutEditChanged(const QString &text);

public slots:
    // Ends a capture; the editor's text is read, the argument is not.
    void setTextSlots(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Space or Return on the focused field opens a capture, so the field is
    // set from the keyboard alone.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openCapture();

    OvShortcutsEdit *m_editor = nullptr;
};
