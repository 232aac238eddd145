#pragma once
// In-place renaming of a QLabel: a double click (and, if enabled, the label's
// context menu entry "重命名") puts a line edit over the label; when editing
// finishes an optional handler accepts or refuses the new text, which is then
// announced by editDone and written into the label.
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
#include <QLineEdit>
class QValidator;

class OvLabelEditor : public QObject
{
    Q_OBJECT
public:
    OvLabelEditor(QLabel *label, QObject *parent = nullptr);

    void setTriggers(int triggers) { this->triggers = triggers; }
    // The greatest length in bytes of the text in the local 8-bit encoding;
    // -1 for no limit. Longer texts are cut at a character boundary.
    void setMaxLength(int bytes) { maxLength = bytes; }
    void setValidator(QValidator *validator) { this->validator = validator; }
    void setFinishedHandler(std::function<bool(const QString &)> handler) { finishedHandler = std::move(handler); }

    void beginEdit();
    static QAction *renameAction(OvLabelEditor *editor);
    // The longest leading part of `text` whose local 8-bit encoding fits in
    // `bytes`, cut between characters.
    static QString cutToBytes(const QString &text, int bytes);

    QLineEdit *currentEditor() const { return editor; }

signals:
    void editDone(const QString &text);

public slots:
    void onEditFinished();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label;
    qint32 triggers = 3;
    qint32 maxLength = -1;
    std::function<bool(const QString &)> finishedHandler;
    QValidator *validator = nullptr;
    QPointer<QLineEdit> editor;
};
