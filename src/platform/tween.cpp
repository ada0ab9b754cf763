/*
 * Moves and scales objects over time along easing curves. Starting a tween first removes those it
 * would fight with on the same object, then queues the new one; Update advances the queue, writes
 * the eased values to the objects and finally calls the completions. Tweens refer to objects by
 * index and generation rather than by pointer, so one whose object is gone is found out at the
 * next Update and discarded.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/scene.h"

namespace qv {

// Case and a leading "ease" do not matter: "EaseOutQuad" becomes "outquad", and so does "outQuad".
// An unknown name gives nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
  std::string n;
  // The cast to unsigned char is needed because tolower is undefined for negative values.
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.rfind("ease", 0) == 0) n = n.substr(4);
  static const std::pair<const char*, Ease> kNames[] = {
      {"linear", Ease::Linear},       {"inquad", Ease::InQuad},       {"outquad", Ease::OutQuad},
      {"inoutquad", Ease::InOutQuad}, {"incubic", Ease::InCubic},     {"outcubic", Ease::OutCubic},
      {"inoutcubic", Ease::InOutCubic}, {"insine", Ease::InSine},     {"outsine", Ease::OutSine},
      {"inoutsine", Ease::InOutSine}, {"inexpo", Ease::InExpo},       {"outexpo", Ease::OutExpo},
      {"inoutexpo", Ease::InOutExpo}, {"inback", Ease::InBack},       {"outback", Ease::OutBack},
      {"inoutback", Ease::InOutBack}, {"outbounce", Ease::OutBounce}, {"spring", Ease::Spring},
  };
  for (auto& [key, ease] : kNames)
    if (n == key) return ease;
  return std::nullopt;
}

namespace {
// Four parabolas joined end to end, each later one with a higher floor. For t = 0.5 the second
// applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 is about 0.766.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// Progress is clamped to 0..1, but the result may leave that range: InBack gives about -0.088 at
// 0.5 and OutBack about 1.088. Callers must not rely on values between the end points.
float ApplyEase(Ease e, float t) {
  constexpr float kPi = 3.14159265358979f;
  constexpr float kBack = 1.70158f;
  t = std::clamp(t, 0.f, 1.f);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // The power alone would give about 0.001 at t = 0, so the end point is set exactly; the other
    // exponential curves do the same.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
    case Ease::InOutBack: {
      float s = kBack * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::Spring:
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
  }
  return t;
}

// A move replaces moves on either axis and is replaced by them, while MoveX and MoveY can run side
// by side; a scale replaces only a scale. The completion of a replaced tween is not called.
TweenId Tweens::Add(GameObject& object, TweenKind kind, Vec2 to, TweenOptions options) {
  auto conflicts = [&](const Active& a) {
    bool sameObject = a.objectIndex == object.id().index && a.objectGeneration == object.id().generation;
    bool bothMoves = a.kind != TweenKind::Scale && kind != TweenKind::Scale;
    return sameObject && (a.kind == kind || (bothMoves && (a.kind == TweenKind::Move || kind == TweenKind::Move)));
  };
  active_.erase(std::remove_if(active_.begin(), active_.end(), conflicts), active_.end());
  Active a{nextId_++, object.id().index, object.id().generation, kind, {}, to, false, 0, std::move(options)};
  active_.push_back(std::move(a));
  return active_.back().id;
}

TweenId Tweens::MoveTo(GameObject& o, Vec2 target, TweenOptions opt) { return Add(o, TweenKind::Move, target, std::move(opt)); }
// The zero for the other axis is a filler that Apply overwrites with the object's current
// coordinate.
TweenId Tweens::MoveXTo(GameObject& o, float x, TweenOptions opt) { return Add(o, TweenKind::MoveX, {x, 0}, std::move(opt)); }
TweenId Tweens::MoveYTo(GameObject& o, float y, TweenOptions opt) { return Add(o, TweenKind::MoveY, {0, y}, std::move(opt)); }
TweenId Tweens::ScaleTo(GameObject& o, Vec2 s, TweenOptions opt) { return Add(o, TweenKind::Scale, s, std::move(opt)); }

// Removes the tween where it stands, without jumping to the target or calling its completion; an
// id that has already ended does nothing.
void Tweens::Stop(TweenId id) {
  active_.erase(std::remove_if(active_.begin(), active_.end(), [&](const Active& a) { return a.id == id; }),
                active_.end());
}

void Tweens::StopAll(const GameObject& object) {
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [&](const Active& a) {
                                 return a.objectIndex == object.id().index &&
                                        a.objectGeneration == object.id().generation;
                               }),
                active_.end());
}

// Also true for tweens still in their delay or paused on an inactive object.
bool Tweens::IsTweening(const GameObject& object) const {
  return std::any_of(active_.begin(), active_.end(), [&](const Active& a) {
    return a.objectIndex == object.id().index && a.objectGeneration == object.id().generation;
  });
}

Vec2 Tweens::Current(GameObject& o, const Active& a) const {
  if (a.kind == TweenKind::Scale) return o.localScale();
  return a.options.local ? o.localPosition() : o.position();
}

void Tweens::Apply(GameObject& o, const Active& a, Vec2 v) const {
  if (a.kind == TweenKind::Scale) {
    o.SetLocalScale(v);
    return;
  }
  // The untouched axis is read afresh each time, so a second tween or other code can move the
  // object along it meanwhile.
  Vec2 cur = Current(o, a);
  if (a.kind == TweenKind::MoveX) v.y = cur.y;
  if (a.kind == TweenKind::MoveY) v.x = cur.x;
  if (a.options.local)
    o.SetLocalPosition(v);
  else
    o.SetPosition(v);
}

// The index advances only when the tween stays, since erasing moves the next one into its place.
void Tweens::Update(float dt) {
  std::vector<std::function<void()>> completions;
  for (size_t i = 0; i < active_.size();) {
    Active& a = active_[i];
    GameObject* o = scene_.Get(ObjectId{a.objectIndex, a.objectGeneration});
    if (!o) {
      active_.erase(active_.begin() + static_cast<long>(i));
      continue;
    }
    // An inactive object pauses its tween: neither the delay nor the run time advances.
    if (!o->activeInHierarchy()) {
      ++i;
      continue;
    }
    a.elapsed += dt;
    if (a.elapsed < a.options.delay) {
      ++i;
      continue;
    }
    // The start value is read when the delay is over, not when the tween was added, so movement
    // during the delay causes no jump.
    if (!a.started) {
      a.started = true;
      a.from = Current(*o, a);
    }
    float run = a.elapsed - a.options.delay;
    // A time of zero is done at once, which also avoids dividing by it below. With a delay of 0.5,
    // a time of 2 and 1.5 elapsed, run is 1 and the curve is asked for 0.5.
    bool done = run >= a.options.time;
    float k = done ? 1.f : ApplyEase(a.options.ease, run / a.options.time);
    Apply(*o, a, a.from + (a.to - a.from) * k);
    if (done) {
      if (a.options.onComplete) completions.push_back(std::move(a.options.onComplete));
      active_.erase(active_.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  // Completions run after the loop because they may add or stop tweens, which would invalidate the
  // reference and index used there. A tween added here first advances in the next Update.
  for (auto& call : completions) call();
}

}  // namespace qv
