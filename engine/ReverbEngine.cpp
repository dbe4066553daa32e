#include "engine/ReverbEngine.h"

#include "processor/TarnwickAudioProcessor.h"

ReverbEngine::ReverbEngine (TarnwickAudioProcessor& owner) : randomState (0.0), processor (owner) {}
ReverbEngine::~ReverbEngine() = default;
void ReverbEngine::prepare (double) {}
void ReverbEngine::reset() {}
void ReverbEngine::updateSpread() {}
void ReverbEngine::process (const float* const*, float* const*, int) {}
void ReverbEngine::setSpread (double) {}
void ReverbEngine::setDecay (double) {}
void ReverbEngine::setInputDelay (double) {}
void ReverbEngine::setHighDamping (double) {}
void ReverbEngine::setLowDamping (double) {}
void ReverbEngine::setDryGain (double) {}
void ReverbEngine::setWetGain (double) {}
void ReverbEngine::setLowCut (double) {}
void ReverbEngine::setHighCut (double) {}
void ReverbEngine::setEchoDelayMs (double) {}
void ReverbEngine::setEchoDelayBeats (double) {}
void ReverbEngine::setEchoFeedback (double) {}
void ReverbEngine::setEchoGain (double) {}
void ReverbEngine::setLRCross (bool) {}
void ReverbEngine::setEchoBounce (double) {}
void ReverbEngine::setPitch (double) {}
void ReverbEngine::setMono (bool) {}
void ReverbEngine::allocateLines() {}
void ReverbEngine::setupAllpasses (float) {}
void ReverbEngine::resizeRing (StereoDelay&, int) {}
double ReverbEngine::maximumRingFrames() const noexcept { return 0.0; }
