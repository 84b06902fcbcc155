/*
 * Forward declarations let headers name the audio types without including their definitions.
 */
#pragma once

namespace bw {

struct AudioClipInfo;
class AudioLibrary;
class AudioSource;
class AudioListener;
class AudioMixer;
struct PlayingSound;

}  // namespace bw
