#pragma once
// The sliders as both editors' script lines play them: "brightness N", "saturation N" and
// "hue N" drag the thumb to N and let it go; "drag SLIDER N" drags it there and holds it.

#include <string>

#include "forms/slider.h"

namespace SliderLines {

bool IsSlider(const std::string& word);
// "" when `word` is a whole number within the slider's range; what is wrong otherwise.
std::string CheckSliderValue(const std::string& slider, const std::string& word);
// The person's drag: the thumb passes a few positions on its way, each a scroll notification.
void DragSlider(forms::Slider& slider, int value, bool letGo);

}  // namespace SliderLines
