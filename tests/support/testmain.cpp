// Test runner: a headless QApplication, the main window behind the windows' shell as in the
// program, and a dialog seam that fails any test showing a dialog it did not script.
#include "app/mainwindowshell.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

// Between tests no dialog is expected: the empty script fails on the first one.
class StrictDialogsListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { strict_ = new ScriptedDialogs; }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        delete strict_;
        strict_ = nullptr;
    }

private:
    ScriptedDialogs* strict_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // ./test.sh runs the suite a second time under a decimal-comma locale, which QApplication
    // has just taken from the environment. Should that locale be missing, the run would quietly
    // repeat the C locale's, so it stops here instead.
    if (qEnvironmentVariableIsSet("ZEZEZUZ_TEST_COMMA_LOCALE") &&
        std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::fprintf(stderr, "The decimal-comma run is not under a decimal-comma locale "
                             "(LC_NUMERIC is '%s').\n",
                     std::setlocale(LC_NUMERIC, nullptr));
        return 1;
    }
    installMainWindowShell();
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests fork; the Qt application has threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::UnitTest::GetInstance()->listeners().Append(new StrictDialogsListener);
    return RUN_ALL_TESTS();
}
