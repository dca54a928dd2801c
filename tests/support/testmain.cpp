// Test runner: a headless QApplication, and a dialog seam that fails any test showing a
// dialog it did not script.
#include "scripteddialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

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
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests fork; the Qt application has threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::UnitTest::GetInstance()->listeners().Append(new StrictDialogsListener);
    return RUN_ALL_TESTS();
}
