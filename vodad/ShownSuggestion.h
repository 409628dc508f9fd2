#pragma once

#include "vodad/Suggestion.h"

namespace vodad
{

// The suggestion of a board: the move found and whether its rings show.
struct ShownSuggestion
{
    Suggestion move;
    bool shown = false;
};

} // namespace vodad
