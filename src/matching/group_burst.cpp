/*
 * Pops a list of bubbles in a coroutine that can outlive both its runner and the caller's use of
 * the list. It walks its own copy without repeats, while the size of the shared list, read afresh
 * for each bubble, decides on praise and waits. Points gather in a BurstScore and are paid once,
 * after the last bubble.
 */
#include "matching/group_burst.h"

#include <unordered_set>

#include "flow/mainscript.h"
#include "matching/object_key.h"
#include "platform/collider.h"
#include "shooter/ball.h"

namespace qv {
namespace {

// A list of exactly 10 does neither: it pops in one go without praise.
constexpr size_t kSmallList = 10;     // below it every bubble waits; above it every bubble rolls the praise
constexpr int kBatch = 20;            // a long list pauses after every 20th bubble
constexpr int kPraiseChanceFrom = 6;  // a roll of 0..9 from 6 up shows the praise (40 %)

bool StartsWithBall(const GameObject& o) {
  return o.name.rfind("ball", 0) == 0;
}

void DisableFirstCollider(GameObject& o) {
  for (const auto& c : o.components())
    if (auto* collider = dynamic_cast<Collider*>(c.get())) {
      collider->SetEnabled(false);
      return;
    }
}

void ShowPraise() {
  if (mainscript* controller = mainscript::Instance.get())
    if (GameObject* praise = controller->perfect.get()) praise->SetActive(true);
}

}  // namespace

// The first bubble skips the branch and adds 20; later ones add a rate grown by 20, plus 20. The
// totals run 20, 60, 120.
void BurstScore::AddBubble() {
  if (total > 3) {
    rate += 20;
    total += rate;
  }
  total += 20;
}

BallList WithoutRepeats(const BallList& list) {
  BallList out;
  std::unordered_set<uint64_t> seen;
  for (const Ref<GameObject>& entry : list) {
    const GameObject* o = entry.get();
    if (!o) {
      out.push_back(entry);  // a missing entry is skipped by the burst
      continue;
    }
    if (seen.insert(ObjectKey(*o)).second) out.push_back(entry);
  }
  return out;
}

Routine GroupBurst(Ref<GameObject> runner, std::shared_ptr<const BallList> list, float speed) {
  // The copy keeps the loop valid when the caller clears the shared list during a wait.
  const BallList members = WithoutRepeats(*list);
  if (mainscript* controller = mainscript::Instance.get()) controller->bounceCounter = 0;
  BurstScore score;
  int pops = 0;
  Vec3 popupAt = runner ? Vec3(runner->position(), runner->z) : Vec3{};
  for (const Ref<GameObject>& entry : members) {
    GameObject* bubble = entry.get();
    if (!bubble) continue;
    if (StartsWithBall(*bubble)) bubble->layer = 0;
    ball* record = bubble->GetComponent<ball>();
    if (record) record->growUp();
    ++pops;
    if (GameObject* r = runner.get()) {
      DisableFirstCollider(*r);
      // Refreshed while the runner exists, so the popup still has its last known place if the
      // runner is removed before the end.
      popupAt = Vec3(r->position(), r->z);
    }
    score.AddBubble();
    if (list->size() > kSmallList && bubble->scene().random().Range(0, 10) >= kPraiseChanceFrom) ShowPraise();
    if (record) record->SetDestroyed(true);
    // With 25 bubbles the first 20 pop together. If the list is cleared during that wait, its size
    // is 0 and the last 5 pop one per wait.
    if (list->size() < kSmallList || pops % kBatch == 0) co_await Seconds(speed);
  }
  if (GameObject* r = runner.get()) popupAt = Vec3(r->position(), r->z);
  if (mainscript* controller = mainscript::Instance.get()) controller->PopupScore(score.total, popupAt);
}

void StartGroupBurst(ball& runner, std::shared_ptr<const BallList> list, float speed) {
  mainscript* controller = mainscript::Instance.get();
  Component& host = (controller && controller->gameObject().activeInHierarchy())
                        ? static_cast<Component&>(*controller)
                        : static_cast<Component&>(runner);
  host.StartRoutine(GroupBurst(Ref<GameObject>(runner.gameObject()), std::move(list), speed));
}

}  // namespace qv
