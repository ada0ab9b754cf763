/*
 * Exercises the life cycle of scene objects and their components, along with lookups, parent
 * transforms, templates, scene loading and the per-class lists. Components log their callbacks
 * into a Journal owned by the test, so one comparison of the log checks both what ran and in which
 * order. Tests build objects straight on a Scene, advance time with FrameLoop::RunFrame and a
 * chosen delta, and often look both before and after a frame, because starts and removals wait for
 * one.
 */
#include "platform/scene.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Tests declare their Journal ahead of the Scene. C++ destroys locals in reverse order, so the log
// outlives the components that hold a reference to it.
struct Journal {
  std::vector<std::string> lines;
};

class Recorder : public Component {
 public:
  Recorder(Journal& j, std::string n) : journal(j), label(std::move(n)) {}
  void Awake() override { journal.lines.push_back("wake " + label); }
  void OnEnable() override { journal.lines.push_back("enable " + label); }
  void Start() override { journal.lines.push_back("start " + label); }
  void Update() override { ++updates; }
  void OnDisable() override { journal.lines.push_back("disable " + label); }
  void OnDestroy() override { journal.lines.push_back("destroy " + label); }
  Journal& journal;
  std::string label;
  int updates = 0;
};

// B carries two components of one class and C is B's child, so the log settles the order within an
// object as well as between objects. Each OnEnable directly follows its own component's Awake;
// only Start forms a separate pass, so a Start can count on the components made by the same load
// being awake.
TEST(Scene, AllWakesRunBeforeAllStartsInCreationOrder) {
  Journal j;
  Scene scene;
  scene.RegisterScene("game", [&](Scene& s) {
    s.CreateObject("A").AddComponent<Recorder>(j, "A");
    GameObject& b = s.CreateObject("B");
    b.AddComponent<Recorder>(j, "B1");
    b.AddComponent<Recorder>(j, "B2");
    s.CreateObject("C", &b).AddComponent<Recorder>(j, "C");
  });
  ASSERT_TRUE(scene.LoadSceneNow("game"));
  FrameLoop loop(scene);
  loop.RunFrame(1 / 60.f);
  std::vector<std::string> expected{"wake A",  "enable A", "wake B1", "enable B1", "wake B2", "enable B2",
                                    "wake C",  "enable C", "start A", "start B1",  "start B2", "start C"};
  EXPECT_EQ(j.lines, expected);
  EXPECT_EQ(scene.activeSceneName(), "game");
}

// Steps made by classes that override them directly, through a base, or only some of them; the scene walks only
// the components whose class makes a step, and keeps creation order within each step.
class StepLog : public Component {
 public:
  StepLog(Journal& j, std::string n) : journal(j), label(std::move(n)) {}
  void FixedUpdate() override { journal.lines.push_back("fixed " + label); }
  void Update() override { journal.lines.push_back("update " + label); }
  Journal& journal;
  std::string label;
};
// Overrides nothing itself. Its steps come from StepLog, so a check that looked just at the
// class's own declarations would leave it out of the walks.
class InheritedSteps : public StepLog {
 public:
  using StepLog::StepLog;
};
class LateOnly : public Component {
 public:
  explicit LateOnly(Journal& j) : journal(j) {}
  void LateUpdate() override { journal.lines.push_back("late"); }
  Journal& journal;
};

TEST(Scene, EachStepReachesTheComponentsThatMakeItInCreationOrder) {
  Journal j;
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  a.AddComponent<LateOnly>(j);
  a.AddComponent<InheritedSteps>(j, "A");
  GameObject& b = scene.CreateObject("B");
  b.AddComponent<StepLog>(j, "B");
  b.AddComponent<Recorder>(j, "R");  // Update only, counted
  FrameLoop loop(scene);
  // A frame exactly one fixed step long, so FixedUpdate runs once and each expected line appears
  // once.
  loop.RunFrame(Time::kFixedDeltaTime);
  std::erase_if(j.lines, [](const std::string& line) { return line.ends_with(" R"); });  // R's wake, start…
  std::vector<std::string> expected{"fixed A", "fixed B", "update A", "update B", "late"};
  EXPECT_EQ(j.lines, expected);
  EXPECT_EQ(b.GetComponent<Recorder>()->updates, 1);

  // A removed component leaves every step it made; one added later joins at the end.
  scene.Destroy(a);
  scene.CreateObject("C").AddComponent<StepLog>(j, "C");
  // This frame carries out the removal of A. Its log is thrown away so that the comparison sees a
  // frame in which the new set of components is settled.
  loop.RunFrame(Time::kFixedDeltaTime);
  j.lines.clear();
  loop.RunFrame(Time::kFixedDeltaTime);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"fixed B", "fixed C", "update B", "update C"}));
}

TEST(Scene, RefReadsEmptyOnlyAfterRemovalTakesEffect) {
  Journal j;
  Scene scene;
  FrameLoop loop(scene);
  GameObject& o = scene.CreateObject("ball");
  Ref<Recorder> comp = o.AddComponent<Recorder>(j, "r");
  Ref<GameObject> obj = o;
  scene.Destroy(o);
  // Destroy only marks the object: until a frame has run, it and its component can still be
  // reached through their handles, and pendingRemoval tells the difference.
  EXPECT_TRUE(obj);
  EXPECT_TRUE(comp);
  EXPECT_TRUE(o.pendingRemoval());
  loop.RunFrame(1 / 60.f);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_EQ(scene.objectCount(), 0u);
  // The freed slot is reused without reviving the old handle.
  GameObject& other = scene.CreateObject("other");
  // The index alone matches the new object, so a handle must compare something more to know that
  // its own object is gone.
  EXPECT_EQ(other.id().index, obj.objectId().index);
  EXPECT_FALSE(obj);
}

TEST(Scene, ChildrenGoWithTheirParentAndDelayedRemovalWaits) {
  Scene scene;
  FrameLoop loop(scene);
  GameObject& parent = scene.CreateObject("parent");
  Ref<GameObject> child = scene.CreateObject("child", &parent);
  Ref<GameObject> grandchild = scene.CreateObject("grandchild", child.get());
  Ref<GameObject> late = scene.CreateObject("late");
  scene.Destroy(parent);
  // The frame time passed is 0.02 s at the first look and 0.62 s at the last, on either side of
  // the 0.5 s delay.
  scene.Destroy(*late, 0.5f);
  loop.RunFrame(0.02f);
  EXPECT_FALSE(child);
  EXPECT_FALSE(grandchild);
  EXPECT_TRUE(late);
  for (int i = 0; i < 30; ++i) loop.RunFrame(0.02f);  // 0.6 s
  EXPECT_FALSE(late);
}

TEST(Scene, FindByNamePathTagAndKind) {
  Journal j;
  Scene scene;
  GameObject& canvas = scene.CreateObject("Canvas");
  GameObject& panel = scene.CreateObject("PreTutorial", &canvas);
  GameObject& close = scene.CreateObject("Close", &panel);
  close.AddComponent<Recorder>(j, "x");
  GameObject& red1 = scene.CreateObject("ball1");
  red1.tag = "red";
  GameObject& red2 = scene.CreateObject("ball2");
  red2.tag = "red";
  EXPECT_EQ(scene.Find("Canvas/PreTutorial/Close"), &close);
  EXPECT_EQ(scene.FindWithTag("red"), &red1);
  EXPECT_EQ(scene.FindGameObjectsWithTag("red").size(), 2u);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
  // Only the panel's own switch changes. Close is hidden through its parent, and the path and type
  // lookups must go by that combined state.
  panel.SetActive(false);
  EXPECT_EQ(scene.Find("Canvas/PreTutorial/Close"), nullptr);  // inactive objects are not found
  EXPECT_EQ(canvas.FindChild("PreTutorial/Close"), &close);     // but a child lookup sees them
  EXPECT_TRUE(scene.FindObjectsOfType<Recorder>().empty());
  red2.SetActive(false);
  EXPECT_EQ(scene.FindGameObjectsWithTag("red").size(), 1u);
}

TEST(Scene, WorldPositionComposesThroughParents) {
  Scene scene;
  GameObject& field = scene.CreateObject("-Meshes");
  GameObject& cell = scene.CreateObject("cell", &field);
  cell.SetLocalPosition({1, 2});
  field.SetPosition({0, 3});
  EXPECT_FLOAT_EQ(cell.position().y, 5);
  field.SetLocalScale({2, 2});
  // The parent's scale multiplies the child's offset: 0 + 2 * 1 = 2.
  EXPECT_FLOAT_EQ(cell.position().x, 2);
  cell.SetPosition({0, 0});
  // A world position is turned back into the parent's space: (0 - 3) / 2 = -1.5.
  EXPECT_FLOAT_EQ(cell.localPosition().y, -1.5f);
  cell.SetParent(nullptr);
  // Detaching without a second argument keeps the world position, so y stays 0 instead of becoming
  // the local -1.5.
  EXPECT_FLOAT_EQ(cell.position().y, 0);
}

TEST(Scene, TemplatesWakeAfterTheWholeTreeExists) {
  Journal j;
  Scene scene;
  scene.RegisterResource("Prefabs/Star", [&](Scene& s) -> GameObject& {
    GameObject& root = s.CreateObject("star");
    root.AddComponent<Recorder>(j, "root");
    s.CreateObject("glow", &root).AddComponent<Recorder>(j, "glow");
    return root;
  });
  // No frame has run when the log is read below: the wakes are finished when this call returns,
  // and there are no start lines because those wait for a frame.
  GameObject* star = scene.InstantiateResource("Prefabs/Star", {1, 2});
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->position(), Vec2(1, 2));
  EXPECT_EQ(j.lines, (std::vector<std::string>{"wake root", "enable root", "wake glow", "enable glow"}));
  EXPECT_EQ(scene.InstantiateResource("Prefabs/Missing", {0, 0}), nullptr);
}

TEST(Scene, SceneLoadKeepsOnlyPersistentObjects) {
  Scene scene;
  scene.RegisterScene("menu", [](Scene& s) { s.CreateObject("Title"); });
  scene.RegisterScene("map", [](Scene& s) { s.CreateObject("Map"); });
  FrameLoop loop(scene);
  scene.LoadSceneNow("menu");
  GameObject& ddol = scene.CreateObject("DDOL");
  scene.DontDestroyOnLoad(ddol);
  // Held as a Ref, since a plain pointer would dangle once the scene switch has removed the
  // object.
  Ref<GameObject> title = scene.Find("Title");
  scene.LoadScene("map");
  EXPECT_EQ(scene.activeSceneName(), "menu");  // takes effect at the end of the frame
  loop.RunFrame(0.02f);
  EXPECT_EQ(scene.activeSceneName(), "map");
  EXPECT_FALSE(title);
  EXPECT_NE(scene.Find("DDOL"), nullptr);
  EXPECT_NE(scene.Find("Map"), nullptr);
  EXPECT_FALSE(scene.LoadSceneNow("nowhere"));
}

TEST(Scene, DeactivationDisablesAndReactivationEnablesWithoutASecondWake) {
  Journal j;
  Scene scene;
  FrameLoop loop(scene);
  GameObject& o = scene.CreateObject("panel");
  auto& r = o.AddComponent<Recorder>(j, "p");
  loop.RunFrame(0.02f);
  o.SetActive(false);
  loop.RunFrame(0.02f);
  int updatesWhileHidden = r.updates;
  loop.RunFrame(0.02f);
  EXPECT_EQ(r.updates, updatesWhileHidden);
  o.SetActive(true);
  loop.RunFrame(0.02f);
  EXPECT_EQ(r.updates, updatesWhileHidden + 1);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"wake p", "enable p", "start p", "disable p", "enable p"}));
}

TEST(Scene, AnObjectCreatedInactiveWakesWhenFirstShown) {
  Journal j;
  Scene scene;
  FrameLoop loop(scene);
  GameObject& o = scene.CreateObject("menu");
  // Switched off before the component is added, so AddComponent meets an inactive object and the
  // wake must be put off, not dropped.
  o.SetActive(false);
  o.AddComponent<Recorder>(j, "m");
  loop.RunFrame(0.02f);
  EXPECT_TRUE(j.lines.empty());
  o.SetActive(true);
  loop.RunFrame(0.02f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"wake m", "enable m", "start m"}));
}

TEST(Scene, AComponentStartsOnlyOnceEnabledOnAnActiveObject) {
  Journal j;
  Scene scene;
  FrameLoop loop(scene);
  GameObject& o = scene.CreateObject("cell");
  auto& idle = o.AddComponent<Recorder>(j, "idle");
  // The component was already woken and enabled when it was added, hence the enable and disable
  // lines in the log with no start between them.
  idle.SetEnabled(false);
  GameObject& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  auto& waiting = hidden.AddComponent<Recorder>(j, "hidden");
  for (int i = 0; i < 3; ++i) loop.RunFrame(0.02f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"wake idle", "enable idle", "disable idle"}));
  idle.SetEnabled(true);
  loop.RunFrame(0.02f);
  hidden.SetActive(true);
  loop.RunFrame(0.02f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"wake idle", "enable idle", "disable idle", "enable idle",
                                               "start idle", "wake hidden", "enable hidden", "start hidden"}));
  // One update in the frame after it was enabled and one in the frame after the hidden object was
  // shown; the three frames before add none. The other component sees just the last frame.
  EXPECT_EQ(idle.updates, 2);
  EXPECT_EQ(waiting.updates, 1);
}

TEST(Scene, AnOldObjectShownOrGivenAComponentDuringABuildIsNotLeftAsleep) {
  Journal j;
  Scene scene;
  FrameLoop loop(scene);
  GameObject& panel = scene.CreateObject("panel");
  panel.SetActive(false);
  panel.AddComponent<Recorder>(j, "panel");
  GameObject& hud = scene.CreateObject("hud");
  loop.RunFrame(0.02f);
  // A template's build shows the old panel and gives the old HUD a component.
  scene.Build([&] {
    // Gives the build an object of its own. The panel and the HUD are older, so waking only what
    // was created since the build began would miss them both.
    scene.CreateObject("popup");
    panel.SetActive(true);
    hud.AddComponent<Recorder>(j, "hud");
  });
  loop.RunFrame(0.02f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"wake panel", "enable panel", "wake hud", "enable hud",
                                               "start panel", "start hud"}));
}

// A component on the scene's list of its class, as the renderer's drawables are.
class Listed : public Component {
 public:
  using ListedAs = Listed;
  explicit Listed(std::string n) : label(std::move(n)) {}
  std::string label;
};

std::vector<std::string> ListedNames(const Scene& scene) {
  std::vector<std::string> out;
  scene.ForEachListed<Listed>([&](Listed& l) { out.push_back(l.label); });
  return out;
}

// The list of active listed components is kept between visits and made again only after a change: every
// kind of change must show in the next visit, in creation order.
TEST(Scene, TheListedVisitSeesEveryActivityChangeInCreationOrder) {
  Scene scene;
  FrameLoop loop(scene);
  GameObject& shelf = scene.CreateObject("shelf");
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  a.AddComponent<Listed>("a");
  b.AddComponent<Listed>("b");
  // b's parent was created before a, yet a stays first below: the order is that of creation, not
  // of the hierarchy.
  b.SetParent(&shelf, false);
  loop.RunFrame(0.02f);
  EXPECT_EQ(ListedNames(scene), (std::vector<std::string>{"a", "b"}));
  shelf.SetActive(false);  // hides its child
  EXPECT_EQ(ListedNames(scene), (std::vector<std::string>{"a"}));
  a.SetParent(&shelf, false);  // moved under the hidden parent
  EXPECT_EQ(ListedNames(scene), (std::vector<std::string>{}));
  GameObject& c = scene.CreateObject("c");
  // No frame runs before the next visit, so adding a component must by itself put the kept list
  // out of date.
  c.AddComponent<Listed>("c");
  EXPECT_EQ(ListedNames(scene), (std::vector<std::string>{"c"}));
  a.SetParent(nullptr, false);  // out from under it again
  EXPECT_EQ(ListedNames(scene), (std::vector<std::string>{"a", "c"}));
  shelf.SetActive(true);
  // b returns between a and c, not at the end: being hidden and shown again does not change its
  // place.
  EXPECT_EQ(ListedNames(scene), (std::vector<std::string>{"a", "b", "c"}));
  scene.Destroy(b);
  loop.RunFrame(0.02f);
  EXPECT_EQ(ListedNames(scene), (std::vector<std::string>{"a", "c"}));
  // A visitor that hides one still to come: that one is not visited.
  std::vector<std::string> seen;
  // The active ones are a and c here, and c is hidden while a is being visited. The walk must
  // check activity as it goes instead of relying on the list it began with.
  scene.ForEachListed<Listed>([&](Listed& l) {
    seen.push_back(l.label);
    if (l.label == "a") c.SetActive(false);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
  EXPECT_EQ(ListedNames(scene), (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace qv
