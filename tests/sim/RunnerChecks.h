#pragma once
// What the runner's tests and the simulation window's tests check after a sweep has ended.

#include "sim/NecRunner.h"
#include "tests/sim/ChildProcesses.h"

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

// Nothing of a sweep outlives it: no process in the runner or in the system, no folder. `runner`
// is null where the sweep's end deleted it.
inline void ExpectNothingLeft(const TNecRunner* runner, const QString& folder)
{
    if (runner) {
        EXPECT_EQ(runner->ProcessCount(), 0);
        EXPECT_FALSE(runner->Running());
        EXPECT_TRUE(runner->Folder().isEmpty());
    }
    EXPECT_TRUE(ChildProcesses().empty()) << ChildProcesses().size() << " child processes remain";
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
}
