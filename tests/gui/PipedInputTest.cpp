// A watched program that reads its standard input from the IDE (gpsim fed its commands): what is
// written reaches it, closing the input ends its reading, and a write once it has gone fails
// without ending the writer. `cat` stands for the program; the test ends it by its handle.
#include "platform/Process.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

std::string readUntil(platform::StartedProcess& process, const std::string& wanted)
{
    std::string got;
    (void)QTest::qWaitFor(
        [&] {
            got += process.readOutput(4096).bytes;
            return got.size() >= wanted.size();
        },
        10000);
    return got;
}

TEST(PipedInput, WhatIsWrittenReachesTheProgramAndClosingEndsItsInput)
{
    platform::ProcessRequest request;
    request.program = "cat";
    request.inputPipe = true;
    platform::StartResult started = platform::systemLauncher().start(request, platform::StartMode::Watched);
    ASSERT_TRUE(started.process) << started.error;
    platform::StartedProcess& cat = *started.process;
    EXPECT_EQ(cat.writeInput("processor p16f84\n"), std::optional<std::size_t>(17));
    EXPECT_EQ(readUntil(cat, "processor p16f84\n"), "processor p16f84\n");
    cat.closeInput();
    EXPECT_EQ(cat.writeInput("quit\n"), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cat.hasEnded(); }, 10000));
    EXPECT_EQ(cat.exitStatus(), 0);
}

TEST(PipedInput, AWriteToAProgramThatHasGoneFailsAndTheWriterLivesOn)
{
    platform::ProcessRequest request;
    request.program = "true";
    request.inputPipe = true;
    platform::StartResult started = platform::systemLauncher().start(request, platform::StartMode::Watched);
    ASSERT_TRUE(started.process) << started.error;
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.process->hasEnded(); }, 10000));
    EXPECT_EQ(started.process->writeInput("quit\n"), std::nullopt);
    EXPECT_EQ(started.process->writeInput("quit\n"), std::nullopt);
}

TEST(PipedInput, WithoutThePipeTheProgramReadsNothing)
{
    platform::ProcessRequest request;
    request.program = "cat";
    platform::StartResult started = platform::systemLauncher().start(request, platform::StartMode::Watched);
    ASSERT_TRUE(started.process) << started.error;
    EXPECT_EQ(started.process->writeInput("x"), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.process->hasEnded(); }, 10000));
    EXPECT_EQ(started.process->exitStatus(), 0);
}

} // namespace
