#pragma once

#include "vesk/core/Functor.h"

namespace vodad
{

class Game;

// A command that a board window registers and that acts on it. The window detaches it when it
// dies, so a handle that outlives the window does nothing.
class GameCommand : public core::Functor
{
public:
    explicit GameCommand(Game* window) : game(window) {}

    void Detach() { game = nullptr; }

    // Not owned; null once the window is gone.
    Game* game;
};

} // namespace vodad
