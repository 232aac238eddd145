// The moc launcher serves an output again only for the same call over the
// same files, and hands anything else to moc. A counting wrapper around the
// real moc shows which calls reached it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool makeExecutable(const QString& path, const QByteArray& text)
{
    return writeFile(path, text)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

const QByteArray kHeader = "#include \"other.h\"\n#include <QObject>\n"
                           "class Widget : public QObject {\n    Q_OBJECT\npublic:\n"
                           "    Q_INVOKABLE int size() const { return kSize; }\nsignals:\n    void changed();\n};\n";

class MocCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeFile(path("widget.h"), kHeader));
        ASSERT_TRUE(writeFile(path("other.h"), "constexpr int kSize = 1;\n"));
        // As the build folder's launcher does: moc's path, the installed
        // files' checksum, then the script with moc's arguments.
        ASSERT_TRUE(makeExecutable(path("counting_moc"), "#!/bin/bash\necho call >>'" + path("calls").toUtf8()
                                                             + "'\nexec '" OV_REAL_MOC "' \"$@\"\n"));
        ASSERT_TRUE(makeExecutable(path("launcher"), "#!/bin/bash\nov_moc='" + path("counting_moc").toUtf8()
                                                         + "'\nov_moc_installed='test'\nsource '" OV_MOC_CACHE_SCRIPT
                                                           "'\n"));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Runs the launcher as AUTOMOC does; true when it succeeded.
    bool moc(const QStringList& extra = {}, const QStringList& env = {}, bool depFile = true)
    {
        QStringList arguments{"-I" + dir.path()};
        arguments << extra << "-o" << path("out/moc_widget.cpp");
        if (depFile)
            arguments << "--output-dep-file";
        arguments << path("widget.h");
        QDir().mkpath(path("out"));
        QProcess process;
        process.setProcessEnvironment(environment(env));
        process.start(path("launcher"), arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QProcessEnvironment environment(const QStringList& extra) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OV_MOC_CACHE_DIR", path("cache"));
        env.remove("OV_MOC_CACHE");
        for (const QString& pair : extra)
            env.insert(pair.section('=', 0, 0), pair.section('=', 1));
        return env;
    }

    int mocCalls() const { return readFile(path("calls")).count("call"); }
    QByteArray output() const { return readFile(path("out/moc_widget.cpp")); }
    QByteArray depFile() const { return readFile(path("out/moc_widget.cpp.d")); }
    void removeOutputs() const
    {
        QFile::remove(path("out/moc_widget.cpp"));
        QFile::remove(path("out/moc_widget.cpp.d"));
    }

    QTemporaryDir dir;
};

TEST_F(MocCache, TheSameCallOverTheSameFilesIsServedWithMocsOwnOutput)
{
    ASSERT_TRUE(moc());
    ASSERT_EQ(mocCalls(), 1);
    const QByteArray first = output(), firstDeps = depFile();
    ASSERT_TRUE(first.contains("Widget::changed")) << first.constData();
    ASSERT_TRUE(firstDeps.contains("other.h")) << "the included header is among the files read";

    removeOutputs();
    ASSERT_TRUE(moc());
    EXPECT_EQ(mocCalls(), 1) << "served without moc";
    EXPECT_EQ(output(), first);
    EXPECT_EQ(depFile(), firstDeps);
}

struct Change {
    const char* name;
    std::function<bool(const QString& dir)> apply;
    QStringList extraArguments;
    QByteArray expectedInOutput;
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.name;
}

class MocCacheChange : public MocCache, public ::testing::WithParamInterface<Change> {};

TEST_P(MocCacheChange, RunsMocAgainAndServesTheNewOutput)
{
    ASSERT_TRUE(moc());
    ASSERT_EQ(mocCalls(), 1);
    ASSERT_TRUE(GetParam().apply(dir.path()));
    ASSERT_TRUE(moc(GetParam().extraArguments));
    EXPECT_EQ(mocCalls(), 2);
    EXPECT_TRUE(output().contains(GetParam().expectedInOutput)) << output().constData();

    // The new output is the one kept now.
    removeOutputs();
    ASSERT_TRUE(moc(GetParam().extraArguments));
    EXPECT_EQ(mocCalls(), 2);
    EXPECT_TRUE(output().contains(GetParam().expectedInOutput));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MocCacheChange,
    ::testing::Values(
        Change{"InputHeader",
               [](const QString& dir) {
                   return writeFile(dir + "/widget.h", QByteArray(kHeader).replace("void changed();",
                                                                                   "void changed();\n    void moved();"));
               },
               {},
               "Widget::moved"},
        Change{"IncludedHeader",
               [](const QString& dir) {
                   // moc's output does not change, but a file it read did.
                   return writeFile(dir + "/other.h", "constexpr int kSize = 2;\n");
               },
               {},
               "Widget::changed"},
        Change{"Arguments", [](const QString&) { return true; }, {"-DOV_EXTRA=1"}, "Widget::changed"}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(MocCache, CallsItCannotKeepGoToMocEveryTime)
{
    ASSERT_TRUE(moc({}, {}, false));
    ASSERT_TRUE(moc({}, {}, false));
    EXPECT_EQ(mocCalls(), 2) << "no dependency file: nothing says what the call read";

    ASSERT_TRUE(moc({}, {"OV_MOC_CACHE=off"}));
    ASSERT_TRUE(moc({}, {"OV_MOC_CACHE=off"}));
    EXPECT_EQ(mocCalls(), 4) << "switched off";
    EXPECT_FALSE(QDir(path("cache")).exists()) << "nothing kept";
}

TEST_F(MocCache, AFailedMocCallFailsAndKeepsNothing)
{
    // Signals without Q_OBJECT: moc refuses the class.
    ASSERT_TRUE(writeFile(path("widget.h"), "#include <QObject>\nclass Broken : public QObject {\nsignals:\n    void x();\n};\n"));
    EXPECT_FALSE(moc());
    EXPECT_EQ(mocCalls(), 1);
    EXPECT_FALSE(moc());
    EXPECT_EQ(mocCalls(), 2) << "a failure is never served";
}

} // namespace
