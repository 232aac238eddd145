#pragma once
// Proposes the next free name for a new item of a kind: the format filled with
// the base name and the numbers 1, 2, 3 ... until the owner's test says the
// name is free ("图层1", "图层2"; "一等奖" with Chinese numerals and "%2%1").
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class OvUniqueName : public QObject
{
    Q_OBJECT
public:
    using NameTaken = std::function<bool(const QString &)>;
    using TakenNames = std::function<QSet<QString>()>;

    // The search gives up past this number and answers an empty name.
    static constexpr int maxNumber = 100000;

    OvUniqueName(const QString &baseName, NameTaken nameTaken,
                 const QString &format = QStringLiteral("%1%2"), QObject *parent = nullptr);
    // The set of names in use is fetched afresh for every name tested.
    OvUniqueName(const QString &baseName, TakenNames takenNames,
                 const QString &format = QStringLiteral("%1%2"), QObject *parent = nullptr);

    // The first free name, or an empty text when every number up to
    // maxNumber is taken.
    QString uniqueName() const;
    bool exists(const QString &name) const;
    // Writes the number in Chinese numerals (一, 二 ... 十一 ... 一百).
    void setChineseNumbers();

private:
    QString m_baseName;
    QString m_format;
    std::function<QString(int)> m_numberText;
    NameTaken m_nameTaken;
};

// 0 to 9 as digit words, 10 to 100 as tens words with a trailing digit word,
// anything else in decimal digits. Words are translated in the context
// "OvUniqueName".
QString chineseNumber(int n);
