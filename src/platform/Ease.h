#pragma once
// Easing curves of the tweening library: the usual Penner equations. Tweens evaluate their
// curve once per frame; content files name curves by the enumerator's spelling ("OutBack").
#include <optional>
#include <string_view>

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

namespace Easing {
// Eased progress for progress `t`, clamped to 0..1 first. Every curve gives exactly 0 at 0 and
// exactly 1 at 1; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);
std::string_view Name(Ease ease);
// The curve named `name`, or nothing when no curve has that name.
std::optional<Ease> FromName(std::string_view name);
}  // namespace Easing
