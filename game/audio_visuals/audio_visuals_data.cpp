/*
 * Ties the fields of the audio visuals' scene data to their keys and, where one is given, to the
 * range a value must lie in. The AudioVisualsData overload is the root: it passes each nested
 * section to f under its own key, and a section passes its BeatWatch members on the same way, so
 * the nesting of the keys follows that of the structs. A field added to a struct needs a line here
 * too, or no key reaches it.
 */
#include "game/audio_visuals/audio_visuals_data.h"

#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {
namespace {

constexpr double kBig = 1.0e4;  // bound of positions, sizes and gains: anything past it is a typo

}  // namespace

void VisitSceneFields(SceneFields& f, BeatWatch& v) {
  // Stops at the last index, 1023, because SpectrumKernel::Beats is false for a channel outside
  // the array and the visual would never react.
  f("audioChannel", v.audioChannel, In(0, SpectrumKernel::kBins - 1));
  // At 0 even silence counts as a beat, since the test is >= and 0 * threshold reaches 0.
  f("audioSensibility", v.audioSensibility, In(0, kBig));
}

void VisitSceneFields(SceneFields& f, AudioVisualsData::Light& v) {
  f("enabled", v.enabled);
  f("watch", v.watch);
  f("intensity", v.intensity, In(0, kBig));
  f("lerpTime", v.lerpTime, In(0, kBig));
  f("flarePosition", v.flarePosition, In(-kBig, kBig));
  f("flareSize", v.flareSize, In(0, kBig));
  f("flareColor", v.flareColor);
  f("flareBaseAlpha", v.flareBaseAlpha, In(0, 1));
  f("flareGain", v.flareGain, In(0, kBig));
  f("flareMaxAlpha", v.flareMaxAlpha, In(0, 1));
}

void VisitSceneFields(SceneFields& f, AudioVisualsData::Stars& v) {
  f("enabled", v.enabled);
  f("colorWatch", v.colorWatch);
  f("beatColor", v.beatColor);
  f("normalColor", v.normalColor);
  f("velocityWatch", v.velocityWatch);
  f("particleVelocity", v.particleVelocity, In(-kBig, kBig));
  f("rate", v.rate, In(0, 1000));
  // The lower bound stays above zero, so a star always has some time to live.
  f("lifetime", v.lifetime, In(0.01, 600));
  f("sizeMultiplier", v.sizeMultiplier, In(0, kBig));
  f("area", v.area, In(0, kBig));
  f("sortingOrder", v.sortingOrder, In(-1000, 1000));
}

void VisitSceneFields(SceneFields& f, AudioVisualsData::PlanetRings& v) {
  f("enabled", v.enabled);
  f("watch", v.watch);
  f("radiusFactor", v.radiusFactor, In(0, kBig));
  f("scaleFactor", v.scaleFactor, In(0, kBig));
  f("lerpTime", v.lerpTime, In(0, kBig));
  f("color", v.color);
  f("sortingOrder", v.sortingOrder, In(-1000, 1000));
}

void VisitSceneFields(SceneFields& f, AudioVisualsData::EndingArea& v) {
  f("haloEnabled", v.haloEnabled);
  f("haloWatch", v.haloWatch);
  f("haloSizeFactor", v.haloSizeFactor, In(0, kBig));
  f("haloScaleFactor", v.haloScaleFactor, In(0, kBig));
  f("haloLerpTime", v.haloLerpTime, In(0, kBig));
  f("haloColor", v.haloColor);
  f("barsEnabled", v.barsEnabled);
  // A count, not an index, so kBins itself is allowed: 1024 bars use bins 0 to 1023.
  f("barCount", v.barCount, In(0, SpectrumKernel::kBins));
  f("barRadiusFactor", v.barRadiusFactor, In(0, kBig));
  f("arcDegrees", v.arcDegrees, In(0, 360));
  f("barSize", v.barSize, In(0, kBig));
  f("barColor", v.barColor);
  f("sizePower", v.sizePower, In(0, kBig));
  f("stretchAxis", v.stretchAxis, In(0, 4));
  // 4 is accepted beside the four listed channels; as SpectrumVis::currentChannel it matches no
  // case and leaves the bar colour alone.
  f("colorChannel", v.colorChannel, In(0, 4));
  f("colorPower", v.colorPower, In(0, kBig));
  f("sortingOrder", v.sortingOrder, In(-1000, 1000));
}

void VisitSceneFields(SceneFields& f, AudioVisualsData::ChannelDebug& v) {
  f("enabled", v.enabled);
  f("watch", v.watch);
  f("scalefactor", v.scalefactor, In(0, kBig));
  f("lerpTime", v.lerpTime, In(0, kBig));
  f("position", v.position, In(-kBig, kBig));
  f("size", v.size, In(0, kBig));
  f("color", v.color);
}

void VisitSceneFields(SceneFields& f, AudioVisualsData::Reflection& v) {
  f("enabled", v.enabled);
  f("intensity", v.intensity, In(0, kBig));
  f("sheenSize", v.sheenSize, In(0, kBig));
  f("sheenAlpha", v.sheenAlpha, In(0, 1));
  f("sheenScale", v.sheenScale, In(0, kBig));
}

void VisitSceneFields(SceneFields& f, AudioVisualsData& v) {
  // At 0 every product is 0, so just the watches with sensitivity 0 still beat.
  f("threshold", v.threshold, In(0, kBig));
  f("analysedSourceMute", v.analysedSourceMute);
  f("light", v.light);
  f("stars", v.stars);
  f("planetRings", v.planetRings);
  f("endingArea", v.endingArea);
  f("channelDebug", v.channelDebug);
  f("reflection", v.reflection);
}

}  // namespace zv
