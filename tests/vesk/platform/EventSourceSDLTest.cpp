/*
 * Tests EventSourceSDL::Translate, which turns one SDL_Event into a platform Message or reports
 * that the event is passed over. The Translate fixture builds events by hand with only the fields
 * a case needs set and the rest zeroed. It returns the message only when Translate returns true.
 * Window, key, button and quit events map to message numbers and params, and vertical wheel motion
 * becomes a signed notch count. Typed text passes through the fixture's CodePage into single
 * bytes, and other events yield nothing.
 */
#include "vesk/platform/EventSourceSDL.h"

#include "vesk/platform/CodePage.h"
#include "vesk/platform/Message.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace
{
using platform::Message;

class Translate : public testing::Test
{
protected:
    // The message an event becomes, or none.
    std::optional<Message> Of(const SDL_Event& event)
    {
        // Translate reports through its bool result whether the message was filled, so the message
        // is wrapped in an optional only on success.
        Message message;
        if (!m_source.Translate(event, message))
            return std::nullopt;
        return message;
    }

    static SDL_Event Window(Uint8 what)
    {
        // Zeroing the whole union means fields a case does not set, such as timestamp and window
        // ID, are zero rather than indeterminate.
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    static SDL_Event Key(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event = {};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }

    static SDL_Event Button(Uint32 type, Uint8 button)
    {
        SDL_Event event = {};
        event.type = type;
        event.button.button = button;
        return event;
    }

    static SDL_Event Wheel(Sint32 x, Sint32 y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
    {
        SDL_Event event = {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.x = x;
        event.wheel.y = y;
        // Defaults to normal so only the flipped case has to state a direction.
        event.wheel.direction = direction;
        return event;
    }

    static SDL_Event Text(const char* utf8)
    {
        SDL_Event event = {};
        event.type = SDL_TEXTINPUT;
        // The event was zeroed and at most size minus one bytes are copied, so the final byte
        // stays zero and the text is terminated even when the input is too long.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        return event;
    }

    // Declared before m_source, so the code page is constructed first and already exists when the
    // source is built from it.
    platform::CodePage m_codePage;
    platform::EventSourceSDL m_source{m_codePage};
};
} // namespace

// Key params are upper-case character codes: SDLK_a, whose keycode is lower-case a, arrives as
// 'A', and Escape as 27. Focus gained and lost share one message, with param 1 and 0.
TEST_F(Translate, EventsTheLoopActsOnGetTheirMessageNumbers)
{
    const struct
    {
        SDL_Event event;
        uint32_t number;
        uint32_t param;
    } cases[] = {
        {Window(SDL_WINDOWEVENT_CLOSE), Message::Close, 0},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), Message::ActivateApp, 1},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), Message::ActivateApp, 0},
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED), Message::Size, 0},
        {Window(SDL_WINDOWEVENT_EXPOSED), Message::Paint, 0},
        {Key(SDL_KEYDOWN, SDLK_a), Message::KeyDown, 'A'},
        {Key(SDL_KEYUP, SDLK_ESCAPE), Message::KeyUp, 27},
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Message::LeftButtonDown, 0},
        {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), Message::LeftButtonUp, 0},
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), Message::RightButtonDown, 0},
        {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), Message::RightButtonUp, 0},
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), Message::MiddleButtonDown, 0},
        {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE), Message::MiddleButtonUp, 0},
    };
    for (const auto& c : cases)
    {
        const std::optional<Message> message = Of(c.event);
        ASSERT_TRUE(message) << std::hex << c.number;
        EXPECT_EQ(message->number, c.number);
        EXPECT_EQ(message->param, c.param) << std::hex << c.number;
    }
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    // SDL_QUIT is not a window event, so it is built apart from the table.
    EXPECT_EQ(Of(quit)->number, Message::Quit);
}

// Only the vertical component counts. A flipped report is negated, so 2 flipped gives -2, and the
// diagonal Wheel(1, -1) keeps -1.
TEST_F(Translate, AWheelTurnCountsItsNotchesAwayFromTheUserUp)
{
    const struct
    {
        SDL_Event event;
        int32_t notches;
    } cases[] = {
        {Wheel(0, 1), 1},
        {Wheel(0, -3), -3},
        {Wheel(0, 2, SDL_MOUSEWHEEL_FLIPPED), -2}, // a system that turns the reports round
        {Wheel(1, -1), -1},                        // diagonal: only the notches up or down count
    };
    for (const auto& c : cases)
    {
        const std::optional<Message> message = Of(c.event);
        ASSERT_TRUE(message) << c.notches;
        EXPECT_EQ(message->number, Message::MouseWheel);
        EXPECT_EQ(message->notches, c.notches);
    }
}

TEST_F(Translate, TypedTextArrivesInTheCodePage)
{
    const std::optional<Message> message = Of(Text("\xc3\xa9"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->number, Message::Char);
    // With the default page, UTF-8 e acute becomes the single byte 0xE9.
    EXPECT_EQ(message->text, "\xe9");
    EXPECT_EQ(Of(Text("\xe4\xb8\xad"))->text, "\x1a") << "a character without a byte is marked";
    // U+0085 is a C1 control, so nothing is typed and Translate returns false rather than an empty
    // Char message.
    EXPECT_FALSE(Of(Text("\xc2\x85"))) << "a control types nothing";
    EXPECT_EQ(Of(Text("\xeb"))->text, "\xeb") << "Latin-1 from X without an input method";
}

TEST_F(Translate, EverythingElseIsPassedOver)
{
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    // A wheel turned only sideways is dropped, since the vertical notch count is 0. Resize is
    // reported through SIZE_CHANGED, so RESIZED is passed over and one resize does not give two
    // Size messages.
    for (const SDL_Event& event :
         {motion, Wheel(2, 0), Window(SDL_WINDOWEVENT_MOVED), Window(SDL_WINDOWEVENT_RESIZED),
          Key(SDL_KEYDOWN, SDLK_AUDIOPLAY), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1)})
        EXPECT_FALSE(Of(event)) << std::hex << event.type;
}
