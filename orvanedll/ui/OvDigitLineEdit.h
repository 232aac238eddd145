#pragma once

#include <QLineEdit>

// A line edit for an integer that puts back the last accepted value when the
// user types one outside its range. Text the program sets counts as
// accepted, so a refused entry brings back what the box showed before it.
class OvDigitLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit OvDigitLineEdit(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    qint64 lastAccepted() const { return m_lastAccepted; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onTextChanaged(const QString& text);

private:
    qint64 m_maximum = 100000;
    qint64 m_minimum = -100000;
    qint64 m_lastAccepted = 0;
    // The text before the latest change, and the latest text.
    QString m_textBefore;
    QString m_textNow;
};
