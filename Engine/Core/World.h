#pragma once
// The world runs the frame and owns the scene tree. One frame, in this order:
//
//   input systems -> OnFrame of every live, enabled component in scene order (its OnFirstFrame
//   first) -> animation systems -> delayed actions -> deferred destruction -> a pending scene
//   load -> layout systems -> render systems
//
// Changing the tree while it is walked is deferred, never undefined: destruction and scene
// loads happen at the end of the frame, and components added during the walk join the next one.
// Everything runs on the main thread. One world is current at a time (World::Current()); the
// free functions below (Time, Random, Delay) talk to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Content.h"
#include "Engine/Core/Delay.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Result.h"
#include "Engine/Core/SceneFile.h"
#include "Engine/Core/TimeHold.h"

namespace engine {

// Layout places rectangles once per frame, after everything that may move them and before they
// are drawn; input arriving before the next frame meets the same places.
enum class FrameStage { Input, Animation, Layout, Render };

// A module that takes part in every frame at one stage (input, animations, layout, drawing).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(World& world) = 0;
};

struct TimeState {
    double delta = 0;          // scaled seconds of this frame
    double unscaledDelta = 0;  // real (or fixed headless) seconds of this frame
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    float scale = 1;  // written by pause holds (TimeHold.h) and by Time::SetScale
    uint64_t frame = 0;
};

class World final : public ObjectLookup {
public:
    // `content` supplies scene files and assets (it may be empty for code-only worlds).
    explicit World(std::unique_ptr<Content> content = nullptr);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }

    // ---- objects ----
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Destruction is deferred to the end of the frame; from the call on, the object, its
    // children and their components read as gone.
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Deep-copies `original` (components and fields) under `parent` (nullptr: a root).
    // References inside the copied tree point at the copies; references outside stay.
    Object* Copy(const Object& original, Object* parent);
    size_t RootCount() const { return _roots.size(); }
    Object* Root(size_t index) const { return _roots[index].get(); }
    // "/Root/Child" (a leading slash is optional); null when nothing live is there.
    Object* FindObject(std::string_view path) const override;

    // ---- scenes ----
    // Asks for scene `index` at the end of this frame.
    void LoadScene(int index);
    // Loads scene `index` now (start-up, tests). On failure nothing changes. Asked for during a
    // frame, it waits for the end of the frame like LoadScene.
    Status LoadSceneNow(int index);
    int SceneIndex() const { return _sceneIndex; }
    // Holds a scene asked for during a frame while `ready(index)` says no: it stays asked for
    // and loads at the end of the first frame it is ready (a page whose content is still
    // arriving). Without a gate every scene is ready.
    void SetSceneGate(std::function<bool(int)> ready) { _sceneGate = std::move(ready); }
    // The scene asked for and not loaded yet, or -1.
    int PendingScene() const { return _pendingScene; }
    // The first failure of a scene load asked for during a frame; the application reports it.
    const Status& SceneError() const { return _sceneError; }

    // ---- the frame ----
    // Runs one frame of `unscaledDelta` seconds (scaled by the time scale for game time).
    // Fails when a scene load asked for during the frame failed.
    Status Frame(double unscaledDelta);
    void AddSystem(FrameStage stage, FrameSystem* system);
    void RemoveSystem(FrameSystem* system);
    // Runs `system` at `stage` and keeps it as long as the world: it is destroyed after the
    // scene tree, so components may still reach it from their destruction hooks.
    FrameSystem& AdoptSystem(FrameStage stage, std::unique_ptr<FrameSystem> system);
    // The first system of type T that this world runs, or null.
    template <class T>
    T* FindSystem() const {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.second)) return t;
        return nullptr;
    }

    TimeState& Time() { return _time; }
    // How many holds of `kind` are taken in this world (TimeHold.h).
    int TimeHolds(TimeHoldKind kind) const;
    Random& Rng() { return _random; }
    DelayQueue& Delays() { return _delays; }
    Content* GetContent() const { return _content.get(); }
    void SetContent(std::unique_ptr<Content> content) { _content = std::move(content); }

private:
    friend class Object;
    friend class Component;
    friend class SceneBuilder;
    friend class TimeHold;

    std::weak_ptr<detail::TimeHolds> TakeHold(TimeHoldKind kind);
    void ReleaseHold(TimeHoldKind kind);
    // Attaches a detached tree under `parent` (null: roots) and runs its hooks.
    Object* Attach(std::unique_ptr<Object> tree, Object* parent, int index);
    void AttachScene(SceneTrees roots);
    std::unique_ptr<Object> Detach(Object* object);
    // Brings every component of the subtree in line with its object's state, running hooks.
    void Refresh(Object* object);
    void SyncComponent(Component* c);
    void DestroyPending();
    void RunDestroyHooks(Object* object);
    void MarkTreeGone(Object* object);
    void RebuildUpdateList();
    void CollectUpdateList(Object* object);
    Status ApplySceneLoad(int index);
    void ClearAll();

    static World* s_current;
    World* _previous = nullptr;

    std::unique_ptr<Content> _content;
    std::vector<std::unique_ptr<Object>> _roots;
    std::vector<Component*> _updateList;
    bool _updateListDirty = true;
    // Waiting for the end-of-frame destruction: already gone for handles, still owned by the tree.
    std::vector<Object*> _pendingObjects;
    std::vector<Component*> _pendingComponents;
    int _pendingScene = -1;
    std::function<bool(int)> _sceneGate;
    bool _inFrame = false;
    int _sceneIndex = -1;
    Status _sceneError;
    TimeState _time;
    std::shared_ptr<detail::TimeHolds> _holds;
    Random _random;
    DelayQueue _delays;
    std::vector<std::pair<FrameStage, FrameSystem*>> _systems;
    std::vector<std::unique_ptr<FrameSystem>> _ownedSystems;
};

// ---- the current world's clock, random generator and helpers ----
namespace Time {
float Delta();
float UnscaledDelta();
double Now();
double UnscaledNow();
float Scale();
// 0 freezes everything on scaled time: animations, delayed actions, timers. Something that
// pauses the game takes a TimeHold instead; this direct write is the console's override.
void SetScale(float scale);
uint64_t FrameCount();
}  // namespace Time

// Integer draw: min included, max excluded (max <= min returns min).
int RandomInt(int min, int maxExclusive);
// Float draw: both bounds included.
float RandomFloat(float min, float maxInclusive);

Object* CreateObject(std::string name, Object* parent = nullptr);
void Destroy(Object* object);
void Destroy(Component* component);
Object* Copy(const Object& original, Object* parent);
void LoadScene(int index);

}  // namespace engine
