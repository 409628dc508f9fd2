#pragma once

#include "vodad/Suggestion.h"

namespace vodad
{

// The suggestion of a board: the move found, whether its rings show, and whether it was offered
// since the last move ended.
struct ShownSuggestion
{
    Suggestion move;
    bool shown = false;
    bool offered = false;
};

} // namespace vodad
