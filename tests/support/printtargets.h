#pragma once
// Prints to files that are not regular ones: each must be refused, named, before anything opens
// it, and be left as it was.
#include "scripteddialogs.h"
#include "specialfiles.h"

#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Runs print once for each target, both print dialogs confirmed and the printer dialog choosing
// the target as the PDF file to print to, and checks the refusal and the target's type after it.
inline void expectPrintsRefused(const std::vector<SpecialTarget>& targets,
                                const std::function<void()>& print)
{
    for (const SpecialTarget& target : targets) {
        SCOPED_TRACE(target.path);
        const mode_t type = fileTypeOf(target.path);
        const std::string name =
            QFileInfo(QString::fromStdString(target.path)).fileName().toStdString();
        ScriptedDialogs script;
        script.answerPageSetup(true)
            .answerPrintToPdf(target.path)
            .expectMessage("'" + name + "' could not be printed: it is " + target.kind +
                           ", not a file. Nothing was printed.");
        print();
        EXPECT_EQ(fileTypeOf(target.path), type);
    }
}
