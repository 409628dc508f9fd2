/*
 * Tests of the Mouse and Keyboard singletons. Each forwards its calls to an installed
 * implementation and gives zero, false or empty answers while none is installed. SetImplementation
 * takes ownership through a unique_ptr and destroys the implementation it replaces, and Destroy
 * destroys the singleton together with its implementation. The stubs report their destruction by
 * incrementing a counter owned by the test.
 */
#include "vesk/input/Keyboard.h"
#include "vesk/input/Mouse.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A mouse and a keyboard that answer with fixed values and report their destruction.
class StubMouse : public input::IMouse
{
public:
    // The counter is held by reference, so it must outlive the stub.
    explicit StubMouse(int& destroyed) : m_destroyed(destroyed) {}
    ~StubMouse() override { ++m_destroyed; }
    void Update() override { ++m_updates; }
    int GetX() override { return 7; }
    int GetY() override { return 9; }
    math::Vec2 GetPosition() override { return {7.0f, 9.0f}; }
    bool IsButtonDown(int button) override { return button == 1; }
    // Encodes both arguments in one number: (3, 4) becomes 3004.
    void SetPosition(int x, int y) override { m_set = x * 1000 + y; }

    int m_updates = 0;
    int m_set = 0;

private:
    int& m_destroyed;
};

class StubKeyboard : public input::IKeyboard
{
public:
    explicit StubKeyboard(int& destroyed) : m_destroyed(destroyed) {}
    ~StubKeyboard() override { ++m_destroyed; }
    void Update() override {}
    bool IsKeyDown(int key) override { return key == 'Q'; }
    std::string GetTypedText() override { return "typed"; }

private:
    int& m_destroyed;
};

class Facades : public testing::Test
{
protected:
};
} // namespace

TEST_F(Facades, WithoutImplementationsGiveNeutralAnswers)
{
    input::Mouse& mouse = input::Mouse::Get();
    EXPECT_FALSE(mouse.HasImplementation());
    // Without an implementation, Update and SetPosition do nothing, and the getters answer zero,
    // false or an empty string.
    mouse.Update();
    mouse.SetPosition(10, 20);
    EXPECT_EQ(mouse.GetX(), 0);
    EXPECT_EQ(mouse.GetY(), 0);
    EXPECT_EQ(mouse.GetPosition().x, 0.0f);
    EXPECT_FALSE(mouse.IsButtonDown(0));
    input::Keyboard& keyboard = input::Keyboard::Get();
    keyboard.Update();
    EXPECT_FALSE(keyboard.IsKeyDown('A'));
    EXPECT_EQ(keyboard.GetTypedText(), "");
}

TEST_F(Facades, ForwardToTheInstalledImplementations)
{
    int destroyed = 0;
    auto stub = std::make_unique<StubMouse>(destroyed);
    StubMouse* mouse = stub.get();
    input::Mouse::Get().SetImplementation(std::move(stub));
    // GetImplementation returns the very object that was installed.
    EXPECT_EQ(&input::Mouse::Get().GetImplementation(), mouse);
    input::Mouse::Get().Update();
    input::Mouse::Get().SetPosition(3, 4);
    EXPECT_EQ(mouse->m_updates, 1);
    EXPECT_EQ(mouse->m_set, 3004);
    EXPECT_EQ(input::Mouse::Get().GetX(), 7);
    EXPECT_EQ(input::Mouse::Get().GetY(), 9);
    EXPECT_EQ(input::Mouse::Get().GetPosition().y, 9.0f);
    EXPECT_TRUE(input::Mouse::Get().IsButtonDown(1));

    // The keyboard stub shares the mouse's destruction counter.
    input::Keyboard::Get().SetImplementation(std::make_unique<StubKeyboard>(destroyed));
    EXPECT_TRUE(input::Keyboard::Get().IsKeyDown('Q'));
    EXPECT_EQ(input::Keyboard::Get().GetTypedText(), "typed");
}

TEST_F(Facades, OwnTheirImplementationsAndDestroyAReplacedOne)
{
    int mice = 0;
    int keyboards = 0;
    input::Mouse::Get().SetImplementation(std::make_unique<StubMouse>(mice));
    input::Mouse::Get().SetImplementation(std::make_unique<StubMouse>(mice));
    input::Keyboard::Get().SetImplementation(std::make_unique<StubKeyboard>(keyboards));
    input::Keyboard::Get().SetImplementation(std::make_unique<StubKeyboard>(keyboards));
    // Each second install destroyed the first, so each counter is at 1.
    EXPECT_EQ(mice, 1);
    EXPECT_EQ(keyboards, 1);
    input::Mouse::Destroy();
    input::Keyboard::Destroy();
    // Destroy destroys the installed implementation too, which brings both counters to 2.
    EXPECT_EQ(mice, 2);
    EXPECT_EQ(keyboards, 2);
}
