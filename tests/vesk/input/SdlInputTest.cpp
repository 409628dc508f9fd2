/*
 * Checks the SDL keyboard and mouse readers against the SDL platform, which is fed scripted
 * messages instead of real events and has no window. The fixture installs a PlatformSDL that owns
 * a ScriptedEvents source into the Platform facade, and keeps plain pointers to both so tests can
 * queue messages and inspect the platform. RunPasses drives the platform's loop for a set number
 * of passes through a TestApplication and calls a probe after each pass. The readers are made
 * before or after messages run, so the tests show what a reader sees of input handled before it
 * existed.
 */
#include "tests/support/ScopedFakePlatform.h"
#include "tests/support/ScriptedEvents.h"
#include "tests/support/TestApplication.h"
#include "vesk/input/KeyboardSDL.h"
#include "vesk/input/MouseSDL.h"
#include "vesk/platform/Message.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using platform::Message;

// The SDL platform with scripted events in a fresh facade; no window.
class SdlInput : public testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer is taken before ownership moves, so tests can still push messages once
        // the platform owns the source.
        auto events = std::make_unique<test::ScriptedEvents>();
        m_events = events.get();
        auto sdl = std::make_unique<platform::PlatformSDL>(std::move(events));
        m_platform = sdl.get();
        // Ownership of the platform passes to the facade here; m_events and m_platform only point
        // into what it now holds.
        platform::Platform::Get().SetImplementation(std::move(sdl));
    }

    // Runs one pass per scripted message, calling the probe after each.
    void RunPasses(int passes, std::function<void()> probe)
    {
        // The pass count bounds the loop, and m_onTick is the hook the probe is installed as.
        test::TestApplication app(passes);
        app.m_onTick = std::move(probe);
        m_platform->Run(&app);
    }

    test::ScriptedEvents* m_events = nullptr;
    platform::PlatformSDL* m_platform = nullptr;
};
} // namespace

TEST_F(SdlInput, KeyboardReadsTheKeysTheLoopRecords)
{
    input::KeyboardSDL keyboard;
    m_events->Push(Message::KeyDown, 'W');
    m_events->Push(Message::KeyUp, 'W');
    std::vector<bool> down;
    // Two passes: after the KeyDown pass 'W' reads down, and after the KeyUp pass it reads up,
    // giving {true, false}.
    RunPasses(2, [&] { down.push_back(keyboard.IsKeyDown('W')); });
    EXPECT_EQ(down, (std::vector<bool>{true, false}));
    // Key codes outside the recorded range, such as -1 and 1000, read as not down.
    EXPECT_FALSE(keyboard.IsKeyDown(-1));
    EXPECT_FALSE(keyboard.IsKeyDown(1000));
}

TEST_F(SdlInput, TypedTextIsDrainedInTypingOrder)
{
    input::KeyboardSDL keyboard;
    m_events->PushText("a");
    // The expected "ab\xe9" shows that a typed backspace neither appears in the text nor removes
    // the 'a' before it.
    m_events->PushText("\b");
    m_events->PushText("b\xe9");
    RunPasses(3, [] {});
    EXPECT_EQ(keyboard.GetTypedText(), "ab\xe9");
    // Reading drains the text, so a second call with nothing new typed returns an empty string.
    EXPECT_EQ(keyboard.GetTypedText(), "");
    // Draining through the keyboard also empties the platform's own buffer of typed characters.
    EXPECT_TRUE(m_platform->m_typedChars.empty());
}

TEST_F(SdlInput, MouseButtonsCountOnlyOnceTheMouseExists)
{
    // This press is handled before any MouseSDL exists, so the mouse made afterwards does not
    // report it.
    m_events->Push(Message::LeftButtonDown);
    RunPasses(1, [] {});
    input::MouseSDL mouse;
    EXPECT_FALSE(mouse.IsButtonDown(input::IMouse::Left)) << "pressed before the mouse existed";
    m_events->Push(Message::LeftButtonDown);
    m_events->Push(Message::MiddleButtonDown);
    m_events->Push(Message::LeftButtonUp);
    std::vector<std::vector<bool>> states;
    RunPasses(
        3,
        [&] {
            // Trace: after LeftButtonDown {true, false, false}; after MiddleButtonDown index 2
            // turns on, giving {true, false, true}; after LeftButtonUp {false, false, true}.
            states.push_back({mouse.IsButtonDown(0), mouse.IsButtonDown(1), mouse.IsButtonDown(2)});
        });
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{
                          {true, false, false}, {true, false, true}, {false, false, true}}));
    // Button indices outside 0 to 2 read as not down.
    EXPECT_FALSE(mouse.IsButtonDown(-1));
    EXPECT_FALSE(mouse.IsButtonDown(3));
}

TEST_F(SdlInput, WheelNotchesAddUpUntilTheMouseTakesThem)
{
    // This notch is handled before the mouse exists and is dropped.
    m_events->PushWheel(1);
    RunPasses(1, [] {});
    input::MouseSDL mouse;
    m_events->PushWheel(2);
    m_events->PushWheel(-3);
    m_events->PushWheel(3);
    // The three later notches add up: 2 - 3 + 3 = 2.
    RunPasses(3, [] {});
    mouse.Update();
    EXPECT_EQ(mouse.GetWheel(), 2) << "the turn before the mouse existed is lost";
    // GetWheel does not consume the sum; it stays at 2 until Update takes the next sum, which is 0
    // with no new notches.
    EXPECT_EQ(mouse.GetWheel(), 2) << "until the next update";
    mouse.Update();
    EXPECT_EQ(mouse.GetWheel(), 0);
}

TEST_F(SdlInput, MouseWithoutAWindowStaysAtTheOrigin)
{
    input::MouseSDL mouse;
    // With no window, neither SetPosition nor Update moves the position away from 0,0.
    mouse.SetPosition(10, 20);
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), 0);
    EXPECT_EQ(mouse.GetY(), 0);
}

TEST(SdlInputOnOtherPlatforms, TypedTextAndButtonsComeFromAnyPlatform)
{
    // Typed text and button states are read from fields of the Platform facade, so any
    // implementation that fills them serves these readers.
    test::ScopedFakePlatform fake;
    fake->m_typedChars = {'h', 'i'};
    input::KeyboardSDL keyboard;
    input::MouseSDL mouse;
    EXPECT_TRUE(fake->m_recordMouseButtons);
    // A button set directly in the platform's array is what the mouse reports.
    fake->m_mouseButtons[2] = true;
    EXPECT_TRUE(mouse.IsButtonDown(2));
    EXPECT_EQ(keyboard.GetTypedText(), "hi");
    EXPECT_FALSE(keyboard.IsKeyDown('H')); // only the SDL platform records keys
    mouse.Update();                        // and has a window
    EXPECT_EQ(mouse.GetX(), 0);
}

TEST(SdlInputWithoutPlatform, DoesNothing)
{
    // With no implementation installed, every call returns its empty default.
    input::KeyboardSDL keyboard;
    input::MouseSDL mouse;
    mouse.Update();
    mouse.SetPosition(1, 2);
    EXPECT_FALSE(mouse.IsButtonDown(0));
    EXPECT_FALSE(keyboard.IsKeyDown('A'));
    EXPECT_EQ(keyboard.GetTypedText(), "");
}
