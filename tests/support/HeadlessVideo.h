#pragma once

namespace test
{

// SDL's offscreen driver, started for the rest of the process. SDL unloads the GL driver with the
// last GL window and at video shutdown; the driver's own leaks would then be reported from an
// unknown module that no suppression can name. So video stays up and one hidden GL window stays.
// False (with SDL_GetError set) when video cannot start.
bool StartHeadlessVideo();

} // namespace test
