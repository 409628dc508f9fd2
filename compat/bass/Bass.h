#pragma once

#include "compat/bass/Types.h"

#include <cstdint>

// The sound library the audio device is written against: integer volumes on the scale of
// Config::MaxVolume (100 by default), handles that go stale when their object ends, one output.
// Calls may come from any thread; Init and Free only while no other call runs.
namespace bass
{

// device: 1 or -1 the default output, 0 no sound (silent, but time runs as with sound).
// frequency: the mixing rate, 8000 to 192000. False when already started, for another device
// number or rate, or when no output opens.
bool Init(int device, uint32_t frequency);
// Ends every sample, playback and stream; all handles go stale.
bool Free();
// SDL's name of the audio driver in use; "" when not started.
const char* CurrentDriver();

// The master volume: a software gain on all output.
bool SetVolume(uint32_t volume);
uint32_t GetVolume();
uint32_t GetConfig(Config option);
bool SetConfig(Config option, uint32_t value);
// Streams decode as they play, so there is nothing to bring forward.
bool Update();
// Pauses all output: positions freeze and channels stay active.
bool Pause();
bool Start();

// A whole sound file in memory, decoded now (the bytes may go after the call). maxPlaybacks:
// how many playbacks of it may sound at once. flags: FlagLoop makes its playbacks loop.
// 0 when not started, the bytes are not a sound file or it runs past ten minutes.
Handle SampleLoad(const void* data, uint32_t length, uint32_t maxPlaybacks, uint32_t flags);
// Also ends its playbacks.
bool SampleFree(Handle sample);
// A new playback of the sample, not yet started; 0 when maxPlaybacks are sounding already.
Handle SampleGetChannel(Handle sample);

// A sound file decoded from memory as it plays: the bytes must stay until StreamFree.
Handle StreamCreate(const void* data, uint32_t length, uint32_t flags);
bool StreamFree(Handle stream);

// Tracker modules are not played: always 0.
Handle MusicLoad(const void* data, uint32_t length, uint32_t flags);
bool MusicFree(Handle music);

// Channels are sample playbacks and streams. A playback that ends or is stopped is gone (its
// handle goes stale); a stream stays and keeps its position.
bool ChannelPlay(Handle channel, bool restart);
bool ChannelStop(Handle channel);
ChannelState ChannelIsActive(Handle channel);
// frequency: 0 or -1 (the source's rate; other rates are refused); volume: a negative one keeps;
// pan: -100 to 100, -101 keeps.
bool ChannelSetAttributes(Handle channel, int frequency, int volume, int pan);
bool ChannelGetAttributes(Handle channel, Attributes& attributes);
bool ChannelGetInfo(Handle channel, ChannelInfo& info);
// Only FlagLoop is kept.
bool ChannelSetFlags(Handle channel, uint32_t flags);

} // namespace bass
