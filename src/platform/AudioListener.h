#pragma once
// AudioListener: the master volume every source is heard at (0..1). The window front end
// applies it to the speakers; game code reads and sets it. Each run has its own (the engine's).
class AudioListener {
public:
  static float Volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
};
