/*
 * Passes pause and focus changes on to the scene. The Application service takes the new state
 * first, so a listener that asks it already sees the change. Without that service there is no
 * state to compare with, and repeated notices reach the listeners too.
 */
#include "platform/application.h"

#include <vector>

#include "platform/scene.h"

namespace qv {
namespace {

// The listeners as they are now: a call may create or remove objects.
std::vector<Ref<Component>> Listeners(const Scene& scene) {
  std::vector<Ref<Component>> found;
  scene.ForEachActiveObject([&](GameObject& object) {
    for (const auto& component : object.components())
      if (component->enabled() && dynamic_cast<ApplicationListener*>(component.get()))
        found.emplace_back(component.get());
  });
  return found;
}

template <class Call>
void Tell(const Scene& scene, Call call) {
  // Each component is checked again just before its call, because an earlier listener may have
  // removed or disabled it. The cast succeeds because Listeners kept only components that passed
  // it.
  for (const Ref<Component>& ref : Listeners(scene))
    if (Component* component = ref.get(); component && component->isActiveAndEnabled())
      call(*dynamic_cast<ApplicationListener*>(component));
}

}  // namespace

void SendApplicationPause(Scene& scene, bool paused) {
  Application* app = scene.Service<Application>();
  if (app && app->paused() == paused) return;
  if (app) app->NotifyPause(paused);
  Tell(scene, [paused](ApplicationListener& l) { l.OnApplicationPause(paused); });
}

void SendApplicationFocus(Scene& scene, bool focused) {
  Application* app = scene.Service<Application>();
  if (app && app->focused() == focused) return;
  if (app) app->NotifyFocus(focused);
  Tell(scene, [focused](ApplicationListener& l) { l.OnApplicationFocus(focused); });
}

}  // namespace qv
