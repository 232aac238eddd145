#pragma once
// A command for the framework's tests: it logs its redo and undo into a
// shared list, and its type, text, attributes, merging and redo work are set
// by the test.
#include "command/OvCommandAction.h"
#include "command/OvCommandManager.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

// Readable failure output for the texts the tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

// Table rows print as their name.
#define OV_PRINT_ROW_NAME(Row) \
    inline void PrintTo(const Row &row, std::ostream *out) { *out << row.name; }

class OvTestCommand : public OvCMD::OvCommandAction
{
public:
    OvTestCommand(QStringList *log, const QString &name, int type = 100,
                  OvCMD::RemoteCommandAttributes attributes = OvCMD::RemoteCommandAttributes(0x25))
        : m_log(log)
        , m_name(name)
        , m_type(type)
        , m_attributes(attributes)
    {
    }

    explicit OvTestCommand(const OvDataPack &pack)
        : OvCMD::OvCommandAction(pack)
    {
    }

    static std::shared_ptr<OvTestCommand> make(QStringList *log, const QString &name, int type = 100,
                                               int attributes = 0x25)
    {
        return std::make_shared<OvTestCommand>(log, name, type,
                                               OvCMD::RemoteCommandAttributes(attributes));
    }

    void redo() override
    {
        ++redoCount;
        localExecutionInRedo = isLocalExecution();
        if (m_log)
            *m_log << QStringLiteral("redo:") + m_name;
        if (work)
            work();
    }
    void undo() override
    {
        if (m_log)
            *m_log << QStringLiteral("undo:") + m_name;
    }
    int type() const override { return m_type; }
    QString text() const override { return m_name; }
    OvCMD::RemoteCommandAttributes attributes() const override { return m_attributes; }
    std::any getResult() const override { return result; }

    bool mergeWith(const OvCMD::CommandPtr &newer) override
    {
        if (!acceptsMerge)
            return false;
        ++absorbed;
        m_name += QStringLiteral("+") + newer->text();
        return true;
    }

    void setLog(QStringList *log) { m_log = log; }
    void setName(const QString &name) { m_name = name; }
    void setType(int type) { m_type = type; }
    void setAttributes(int attributes) { m_attributes = OvCMD::RemoteCommandAttributes(attributes); }

    int redoCount = 0;
    int absorbed = 0;
    bool acceptsMerge = false;
    bool localExecutionInRedo = true;
    std::any result;
    std::function<void()> work;

private:
    QStringList *m_log = nullptr;
    QString m_name;
    int m_type = 100;
    OvCMD::RemoteCommandAttributes m_attributes = OvCMD::RemoteCommandAttributes(0x25);
};
