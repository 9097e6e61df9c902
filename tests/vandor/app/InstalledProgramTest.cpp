// The program as built, as a user starts it: build/bin/vandor finds the analyser and the converter
// beside itself (no tool path is set here) and generates a model through its generation window.
#include "workbench/DefineHeader.h"
#include "workbench/ModelSettingsFile.h"

#include "AppTestSupport.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

std::string builtProgram(const char* name) {
    return QCoreApplication::applicationDirPath().toStdString() + "/../../bin/" + name;
}

} // namespace

TEST(InstalledProgram, GeneratesAModelWithTheToolsBesideIt) {
    for (const char* name : {"vandor", "kelvane", "tolvern"})
        if (!std::filesystem::exists(builtProgram(name)))
            GTEST_SKIP() << name << " is not built";
    // Asked for the offscreen platform, and with no display at all and no platform named: a generation
    // needs no window system.
    for (bool offscreenAskedFor : {true, false}) {
        SCOPED_TRACE(offscreenAskedFor);
        AppScratch scratch;
        const std::string root = std::filesystem::path(scratch.path()).parent_path().string();
        std::filesystem::copy(FIXTURE_DIR "/vandor/workbench/project", root + "/src");
        ModelSettingsData settings;
        settings.modelFolder = root + "/models";
        settings.modelName = "pump";
        settings.sourceFolder = root + "/src";
        settings.simulinkModelFolder = root + "/mdl";
        const std::string model = settings.modelFolder + "/pump";
        std::filesystem::create_directories(model + "/TEMP");
        std::filesystem::create_directories(settings.simulinkModelFolder);
        ASSERT_TRUE(writeModelSettings(model + "/pump.bm", settings));
        // The sources use a macro and a type that only the Define settings give.
        writeText(model + "/TEMP/__vandor_define.h",
                  defineHeaderText({{"FLAG_MASK", "0x80"}}, {{"unsigned char", "BYTE"}}).text);

        QProcess vandor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VANDOR_HOME", QString::fromStdString(root + "/home"));
        if (offscreenAskedFor) {
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                environment.remove(variable);
        }
        vandor.setProcessEnvironment(environment);
        // Named as a user in the models folder would; the program works in a folder of its own.
        vandor.setWorkingDirectory(QString::fromStdString(settings.modelFolder));
        vandor.start(QString::fromStdString(builtProgram("vandor")), {"--generate", "pump/pump.bm", "ALL"});
        ASSERT_TRUE(vandor.waitForFinished(240000));
        const std::string errors = vandor.readAllStandardError().toStdString();
        EXPECT_EQ(vandor.exitStatus(), QProcess::NormalExit) << errors;
        EXPECT_EQ(vandor.exitCode(), 0) << errors;
        EXPECT_TRUE(std::filesystem::exists(model + "/SVG/main_main.svg")) << errors;
        EXPECT_TRUE(std::filesystem::exists(model + "/pump.func"));
        EXPECT_NE(readText(settings.simulinkModelFolder + "/pump.mdl").find("Model {"), std::string::npos)
            << errors;
        // The converter's log holds its messages, not the parser's trace.
        const std::string log = readText(root + "/home/tolvern.log");
        EXPECT_NE(log.find("converting"), std::string::npos);
        EXPECT_EQ(log.find("Entering state"), std::string::npos);
        // The generation's own folder went with it.
        for (const auto& entry : std::filesystem::directory_iterator(root + "/home"))
            EXPECT_NE(entry.path().filename().string().rfind("generation.", 0), 0u) << entry.path();
    }
}
