// Which SDL audio driver the SDL audio output opens: hooks for the tests and
// tools that check what plays without a sound card.
#pragma once

// The next opened device writes its mix to path through SDL's disk driver, as
// raw 16000-per-second mono signed 16-bit little-endian samples.
void SdlAudioUseDiskFile(const char* path);

// The next opened device uses the named SDL audio driver; a name SDL does not
// know gives no device.
void SdlAudioUseDriver(const char* name);
