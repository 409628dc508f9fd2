#pragma once

#include "vesk/script/ruby/RubyApi.h"

// The script functions over the sound output and the display mode. Each ignores its receiver; a
// function without a result returns nil's class. Volumes pass through unclamped; a volume that is
// no number raises TypeError before anything is reached.
namespace script
{

VALUE SndSetVolume(VALUE self, VALUE volume);
VALUE SndGetVolume(VALUE self);
// Pauses all output.
VALUE SndMute(VALUE self);
// Resumes all output.
VALUE SndUnmute(VALUE self);
VALUE SfxSetVolume(VALUE self, VALUE volume);
VALUE SfxGetVolume(VALUE self);
VALUE MusicSetVolume(VALUE self, VALUE volume);
VALUE MusicGetVolume(VALUE self);
// Plays the music file (a data name) in a loop; the music already playing goes on unchanged.
VALUE MusicPlay(VALUE self, VALUE file);
// As MusicPlay, once.
VALUE MusicPlayNl(VALUE self, VALUE file);
// Plays the cached sample of that name once at its own volume.
VALUE SoundPlay(VALUE self, VALUE name);
// Plays the cached sample of that name once at the volume.
VALUE SoundPlayV(VALUE self, VALUE name, VALUE volume);
// Full screen unless the flag is false or 0 (nil asks for full screen).
VALUE VideoSetFullscreen(VALUE self, VALUE flag);

} // namespace script
