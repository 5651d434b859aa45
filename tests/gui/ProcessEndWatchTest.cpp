// The end of a real started program is heard from the system as it happens: no timer asks for it.
#include "compile/ProcessEndWatch.h"
#include "platform/Process.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Bound for a shell's few commands; nothing is asserted on how long they take.
constexpr int ProgramWait = 20000;

platform::StartResult startShell(const std::string& command)
{
    platform::ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", command};
    return platform::systemLauncher().start(request, platform::StartMode::Hidden);
}

TEST(ProcessEndWatch, AProgramThatEndsIsHeardOfOnceWithItsStatus)
{
    platform::StartResult started = startShell("exit 3");
    ASSERT_TRUE(started.process) << started.error;
    build::ProcessEndWatch watch(*started.process);
    ASSERT_TRUE(watch.watching());
    QSignalSpy ended(&watch, &build::ProcessEndWatch::ended);
    ASSERT_TRUE(ended.wait(ProgramWait));
    EXPECT_TRUE(started.process->hasEnded());
    EXPECT_EQ(started.process->exitStatus(), 3);
    // The end stays raised; it is told once all the same.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 1);
}

TEST(ProcessEndWatch, AProgramThatRunsIsHeardOfWhenItIsEnded)
{
    platform::StartResult started = startShell("while :; do sleep 1; done");
    ASSERT_TRUE(started.process) << started.error;
    build::ProcessEndWatch watch(*started.process);
    QSignalSpy ended(&watch, &build::ProcessEndWatch::ended);
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(started.process->hasEnded());
    started.process->end();
    ASSERT_TRUE(ended.wait(ProgramWait));
    EXPECT_TRUE(started.process->hasEnded());
    EXPECT_EQ(started.process->exitStatus(), 128 + 9);
}

} // namespace
