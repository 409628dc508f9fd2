/*
 * Exercises the process-wide core::Log in three ways: a writer that logs from inside Write, and a
 * writer whose destructor logs while it is being replaced. The third is Hold, which collects the
 * calling thread's lines during a piece of work and returns them instead of writing them. The log
 * is shared by every test, so the writer tests reset it to none at the end, and the Hold tests go
 * through LogCapture.
 */
#include "vesk/core/Log.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

TEST(Log, WriterThatLogsDoesNotDeadlock)
{
    // Writing "ping" logs "pong" from inside Write; the test expects that nested line to reach
    // this same writer and the call to return.
    struct Echo : core::Log::Writer
    {
        void Write(const std::string& text) override { Write(text.c_str()); }
        void Write(const char* text) override
        {
            if (std::string(text) == "ping")
                core::Log::Get().Write("pong");
            else
                seen = text;
        }
        std::string seen;
    };
    auto owner = std::make_unique<Echo>();
    // Kept before the move, since the log owns the writer afterwards.
    const Echo* echo = owner.get();
    core::Log::Get().SetWriter(std::move(owner));
    core::Log::Get().Write("ping");
    EXPECT_EQ(echo->seen, "pong");
    core::Log::Get().SetWriter(nullptr);
}

TEST(Log, AReplacedWriterThatLogsOnItsWayOutReachesTheNewOne)
{
    struct Goodbye : core::Log::Writer
    {
        explicit Goodbye(std::vector<std::string>* lines) : m_lines(lines) {}
        // Logs from its destructor; the expectations show the old writer dies after the new one is
        // in place, so "goodbye" lands in second and not in first.
        ~Goodbye() override { core::Log::Get().Write("goodbye"); }
        void Write(const std::string& text) override { Write(text.c_str()); }
        void Write(const char* text) override { m_lines->emplace_back(text); }
        std::vector<std::string>* m_lines;
    };
    std::vector<std::string> first, second;
    core::Log::Get().SetWriter(std::make_unique<Goodbye>(&first));
    core::Log::Get().Write("hello");
    core::Log::Get().SetWriter(std::make_unique<Goodbye>(&second));
    EXPECT_EQ(first, std::vector<std::string>{"hello"});
    EXPECT_EQ(second, std::vector<std::string>{"goodbye"});
    core::Log::Get().SetWriter(nullptr);
}

TEST(LogHold, KeepsThisThreadsLinesBackInOrderWhileOthersWriteAtOnce)
{
    test::LogCapture log;
    std::vector<std::string> inner;
    // Lines from the other thread and from after Hold bypass it; the nested Hold takes "inner" for
    // itself, so the outer list lacks it.
    const std::vector<std::string> held = core::Log::Get().Hold(
        [&]
        {
            core::Log::Get().Write("first");
            core::Log::Get().Printf("LOAD: %s", "a.png");
            std::thread([] { core::Log::Get().Write("other thread"); }).join();
            inner = core::Log::Get().Hold([] { core::Log::Get().Write("inner"); });
            core::Log::Get().Write("last");
        });
    core::Log::Get().Write("after");

    EXPECT_EQ(held, (std::vector<std::string>{"first", "LOAD: a.png", "last"}));
    EXPECT_EQ(inner, std::vector<std::string>{"inner"});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"other thread", "after"}));
}

TEST(LogHold, EndsWhenTheWorkThrows)
{
    test::LogCapture log;
    // The throw passes through Hold, and holding must still end so that the later line reaches the
    // capture.
    EXPECT_THROW(core::Log::Get().Hold([] { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    core::Log::Get().Write("written");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"written"});
}
