#include "platform/Time.h"

#include "engine/Engine.h"

float Time::DeltaTime() { return Engine::Current().GetTime().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Current().GetTime().unscaledDeltaTime; }
double Time::GameTime() { return Engine::Current().GetTime().time; }
double Time::RealtimeSinceStartup() { return Engine::Current().GetTime().realtime; }
float Time::TimeScale() { return Engine::Current().GetTime().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
std::uint64_t Time::FrameCount() { return Engine::Current().GetTime().frameCount; }
