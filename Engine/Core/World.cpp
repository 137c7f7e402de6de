/*
 * Keeps the object tree, the clock and the component hooks in step. Attach and AttachScene put
 * detached trees in place, SyncComponent turns object state into creation and activation hooks,
 * and Destroy only marks and queues until DestroyPending runs the closing hooks and frees the
 * memory. Frame walks a flat list of raw component pointers, so code that changes the tree's
 * structure must set _updateListDirty, and freeing must wait for the queues, or the walk would
 * meet dead pointers.
 */
#include "Engine/Core/World.h"

#include <algorithm>
#include <cassert>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneFile.h"

namespace engine {

World* World::s_current = nullptr;

// Worlds nest: the new one becomes current and remembers the one before it. The hold counts sit in
// a shared_ptr so that the weak pointers of TimeHold objects expire with the world.
World::World(std::unique_ptr<Content> content)
    : _previous(s_current), _content(std::move(content)), _holds(std::make_shared<detail::TimeHolds>()) {
    _holds->world = this;
    s_current = this;
}

World::~World() {
    ClearAll();
    if (s_current == this) s_current = _previous;
}

void World::ClearAll() {
    for (auto& root : _roots) {
        if (!root->_pendingDestroy) {
            MarkTreeGone(root.get());
            _pendingObjects.push_back(root.get());
        }
    }
    DestroyPending();
    _delays.Clear();
}

// ---- objects ----

Object* World::CreateObject(std::string name, Object* parent) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    return Attach(std::move(object), parent, -1);
}

// Marks the whole subtree at once, so handles to a grandchild read as gone before any closing hook
// runs or memory is freed.
void World::MarkTreeGone(Object* o) {
    o->_pendingDestroy = true;
    o->MarkGone();
    for (auto& c : o->_components) {
        c->_pendingDestroy = true;
        c->MarkGone();
    }
    for (auto& child : o->_children)
        MarkTreeGone(child.get());
}

void World::Destroy(Object* object) {
    if (!object || object->_pendingDestroy) return;
    MarkTreeGone(object);
    _pendingObjects.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->_pendingDestroy) return;
    component->_pendingDestroy = true;
    component->MarkGone();
    _pendingComponents.push_back(component);
}

std::unique_ptr<Object> World::Detach(Object* object) {
    auto& list = object->_parent ? object->_parent->_children : _roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    assert(it != list.end());
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    object->_parent = nullptr;
    _updateListDirty = true;
    return owned;
}

Object* World::Attach(std::unique_ptr<Object> tree, Object* parent, int index) {
    if (parent && !parent->IsAlive()) MarkTreeGone(tree.get());  // goes down with its parent
    Object* raw = tree.get();
    auto& list = parent ? parent->_children : _roots;
    // Any index outside the list appends: with three entries, -1 and 7 both become 3.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(tree));
    raw->_parent = parent;
    _updateListDirty = true;
    auto mark = [&](auto& self, Object* o) -> void {
        o->_attached = true;
        o->_world = this;
        for (auto& c : o->_children)
            self(self, c.get());
    };
    // Every object must be marked attached before Refresh, which skips detached ones.
    mark(mark, raw);
    Refresh(raw);
    return raw;
}

void World::AttachScene(SceneTrees roots) {
    // Every object takes its place first; then each component gets its creation and activation
    // hooks in scene order, types with an earlier execution order ahead of the rest.
    std::vector<Object*> objects;
    auto collect = [&](auto& self, Object* o) -> void {
        o->_attached = true;
        o->_world = this;
        // Parents are collected before their children, so the parent's _activeInTree is already
        // settled here. An inactive root makes its child false, and that false carries on to the
        // grandchild.
        bool parentActive = !o->_parent || o->_parent->_activeInTree;
        o->_activeInTree = o->_activeSelf && parentActive;
        objects.push_back(o);
        for (auto& c : o->_children)
            self(self, c.get());
    };
    for (auto& root : roots) {
        Object* raw = root.get();
        _roots.push_back(std::move(root));
        raw->_parent = nullptr;
        collect(collect, raw);
    }
    _updateListDirty = true;
    std::vector<Component*> components;
    for (Object* o : objects)
        for (auto& c : o->_components)
            components.push_back(c.get());
    // Stable, so equal orders keep scene order: A(0), B(-5), C(0) becomes B, A, C.
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->_type->order < b->_type->order;
    });
    // A hook of one component may destroy another further down; its handle then yields null and it
    // gets no hook.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (auto& r : refs)
        if (Component* c = r.Get()) SyncComponent(c);
}

// Compares what the component should be with its flags and runs only the hooks that differ, so a
// repeated call does nothing. A disabled component on an active object still gets OnCreate, but
// not OnActivate.
void World::SyncComponent(Component* c) {
    Object* o = c->_object;
    if (!c->IsAlive() || !o->_attached) return;
    if (o->_activeInTree && !c->_created) {
        // Flags are set before their hooks, so a hook that leads back here does not run twice.
        c->_created = true;
        c->OnCreate();
    }
    // Worked out after OnCreate, which may have disabled or destroyed the component or deactivated
    // its object.
    bool want = c->IsAlive() && c->_created && c->_enabled && o->_activeInTree;
    if (want && !c->_active) {
        c->_active = true;
        c->OnActivate();
    } else if (!want && c->_active) {
        c->_active = false;
        c->OnDeactivate();
    }
}

void World::Refresh(Object* o) {
    if (!o->IsAlive() || !o->_attached) return;
    bool parentActive = !o->_parent || o->_parent->_activeInTree;
    bool now = o->_activeSelf && parentActive;
    if (now != o->_activeInTree) {
        o->_activeInTree = now;
        // Counts changes from active to inactive, not calls: a second Refresh with nothing changed
        // adds nothing.
        if (!now) ++o->_deactivations;
    }
    // Hooks may add, remove or move things: walk handles, not the live lists.
    std::vector<Ref<Component>> components(o->_components.size());
    for (size_t i = 0; i < components.size(); ++i)
        components[i] = o->_components[i].get();
    for (auto& r : components)
        if (Component* c = r.Get(); c && c->_object == o) SyncComponent(c);
    std::vector<Ref<Object>> children(o->_children.size());
    for (size_t i = 0; i < children.size(); ++i)
        children[i] = o->_children[i].get();
    for (auto& r : children)
        if (Object* child = r.Get(); child && child->_parent == o) Refresh(child);
}

// Copies in two passes: first the tree's shape with a map from old to new, then the fields. The
// copy is attached last, so hooks see complete fields, and a copy placed under its own original
// does not copy itself. Dead parts are left out.
Object* World::Copy(const Object& original, Object* parent) {
    if (!original.IsAlive()) return nullptr;
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto clone = [&](auto& self, const Object& src) -> std::unique_ptr<Object> {
        auto dst = std::unique_ptr<Object>(new Object(*this, src._name));
        dst->_activeSelf = src._activeSelf;
        ctx.remap[&src] = dst.get();
        for (const auto& c : src._components) {
            if (!c->IsAlive()) continue;
            std::unique_ptr<Component> copy = c->_type->create();
            copy->_object = dst.get();
            copy->_type = c->_type;
            copy->_enabled = c->_enabled;
            ctx.remap[c.get()] = copy.get();
            pairs.emplace_back(c.get(), copy.get());
            dst->_components.push_back(std::move(copy));
        }
        for (const auto& child : src._children) {
            if (!child->IsAlive()) continue;
            auto copy = self(self, *child);
            copy->_parent = dst.get();
            dst->_children.push_back(std::move(copy));
        }
        return dst;
    };
    std::unique_ptr<Object> tree = clone(clone, original);
    // Needs the full map: a field of the root that points at a child can be redirected only once
    // the child's copy exists.
    for (auto [src, dst] : pairs) {
        const ComponentType& type = *src->_type;
        type.Info().Copy(type.self(dst), type.self(const_cast<Component*>(src)), ctx);
    }
    return Attach(std::move(tree), parent, -1);
}

// Only the first live root of a matching name is followed. For "/A/B" the slash goes, next()
// yields "A" and leaves "B" for FindChild; "A/" gives A itself.
Object* World::FindObject(std::string_view path) const {
    if (path.starts_with('/')) path.remove_prefix(1);
    if (path.empty()) return nullptr;
    auto next = [&] {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        return part;
    };
    std::string_view first = next();
    Object* current = nullptr;
    for (const auto& r : _roots)
        if (r->IsAlive() && r->_name == first) {
            current = r.get();
            break;
        }
    while (current && !path.empty())
        current = current->FindChild(next());
    return current;
}

// ---- destruction ----

void World::RunDestroyHooks(Object* o) {
    if (o->_activeInTree) {
        o->_activeInTree = false;
        ++o->_deactivations;
    }
    // All components are deactivated before the first OnDestroy, and children follow their parent.
    // The loops index and read size() anew, since a hook that adds components would break
    // iterators.
    for (size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        if (c->_active) {
            c->_active = false;
            c->OnDeactivate();
        }
    }
    for (size_t i = 0; i < o->_components.size(); ++i) {
        Component* c = o->_components[i].get();
        // A component whose object was never active has had no OnCreate, so it gets no OnDestroy
        // either.
        if (c->_created) {
            c->_created = false;  // OnDestroy runs once
            c->OnDestroy();
        }
    }
    for (size_t i = 0; i < o->_children.size(); ++i)
        RunDestroyHooks(o->_children[i].get());
}

void World::DestroyPending() {
    // Hooks may destroy more, which lands in the emptied queues; the loop goes on until a round
    // adds nothing.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        std::vector<Component*> components;
        components.swap(_pendingComponents);
        for (Component* c : components) {
            Object* o = c->_object;
            if (o->_pendingDestroy) continue;  // goes with its object
            if (c->_active) {
                c->_active = false;
                c->OnDeactivate();
            }
            if (c->_created) {
                c->_created = false;
                c->OnDestroy();
            }
            auto& list = o->_components;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            _updateListDirty = true;
        }

        std::vector<Object*> objects;
        // Swapped after the component hooks, so objects they destroyed go in this round.
        // Destroy(child) then Destroy(parent) queues both; only the parent is kept, and it takes
        // the child along.
        objects.swap(_pendingObjects);
        // Only the tops of destroyed trees: a child goes with its parent.
        std::erase_if(objects, [](Object* o) { return o->_parent && o->_parent->_pendingDestroy; });
        for (Object* o : objects) {
            if (o->_attached) RunDestroyHooks(o);
        }
        // A separate loop: the closing hooks of all trees in this round have run before the first
        // tree is freed.
        for (Object* o : objects) {
            if (o->_attached) Detach(o).reset();
        }
        _updateListDirty = true;
    }
}

// ---- scenes ----

void World::LoadScene(int index) {
    // One slot: asking for 2 and then 5 loads only 5, and a negative index withdraws the request,
    // since Frame looks for >= 0.
    _pendingScene = index;
}

Status World::LoadSceneNow(int index) {
    // Inside a frame the tree is being walked: the load waits for the end of the frame.
    if (_inFrame) {
        // Success here means only that the load was asked for; a failure comes back from Frame.
        LoadScene(index);
        return {};
    }
    return ApplySceneLoad(index);
}

Status World::ApplySceneLoad(int index) {
    if (!_content) return MakeError("no content to load scene " + std::to_string(index) + " from");
    std::string file = SceneFileName(index);
    auto built = BuildSceneFile(*this, file);
    if (!built) return built.error();

    for (auto& root : _roots)
        if (!root->_kept && !root->_pendingDestroy) {
            MarkTreeGone(root.get());
            _pendingObjects.push_back(root.get());
        }
    // The old scene's closing hooks run before the new scene's creation hooks and still read the
    // old SceneIndex(); the new ones read the new index.
    DestroyPending();

    _sceneIndex = index;
    AttachScene(std::move(*built));
    return {};
}

// ---- time holds ----

int World::TimeHolds(TimeHoldKind kind) const {
    return kind == TimeHoldKind::Pause ? _holds->pause : _holds->cover;
}

std::weak_ptr<detail::TimeHolds> World::TakeHold(TimeHoldKind kind) {
    if (kind == TimeHoldKind::Cover) {
        ++_holds->cover;
    } else {
        // The earlier scale is not remembered: after SetScale(0.5), a take gives 0 and the last
        // release gives 1.
        ++_holds->pause;
        _time.scale = 0;
    }
    return _holds;
}

void World::ReleaseHold(TimeHoldKind kind) {
    if (kind == TimeHoldKind::Cover) {
        if (_holds->cover > 0) --_holds->cover;
    } else if (_holds->pause > 0 && --_holds->pause == 0) {
        _time.scale = 1;
    }
}

// ---- the frame ----

void World::AddSystem(FrameStage stage, FrameSystem* system) {
    // Systems of one stage step in the order they were added. The pointer is not owned: remove the
    // system before it dies.
    _systems.emplace_back(stage, system);
}

void World::RemoveSystem(FrameSystem* system) {
    std::erase_if(_systems, [&](const auto& s) { return s.second == system; });
}

FrameSystem& World::AdoptSystem(FrameStage stage, std::unique_ptr<FrameSystem> system) {
    FrameSystem& adopted = *system;
    _ownedSystems.push_back(std::move(system));
    AddSystem(stage, &adopted);
    return adopted;
}

// Inactive components are listed too and skipped during the walk, so switching one on or off needs
// no rebuild.
void World::CollectUpdateList(Object* o) {
    for (auto& c : o->_components)
        _updateList.push_back(c.get());
    for (auto& child : o->_children)
        CollectUpdateList(child.get());
}

void World::RebuildUpdateList() {
    _updateList.clear();
    for (auto& root : _roots)
        CollectUpdateList(root.get());
    _updateListDirty = false;
}

Status World::Frame(double unscaledDelta) {
    assert(!_inFrame && "a frame cannot run inside a frame");
    if (_inFrame) return {};
    _inFrame = true;
    World* outer = s_current;
    s_current = this;
    _time.unscaledDelta = unscaledDelta;
    // Fixed before the systems run: 0.02 s at scale 0.5 gives 0.01. A pause hold taken later in
    // the frame sets the scale to 0 but leaves this delta, so scaled time stops from the next
    // frame.
    _time.delta = unscaledDelta * _time.scale;
    _time.unscaledTime += _time.unscaledDelta;
    _time.time += _time.delta;
    ++_time.frame;

    auto runSystems = [&](FrameStage stage) {
        for (size_t i = 0; i < _systems.size(); ++i)
            if (_systems[i].first == stage) _systems[i].second->Step(*this);
    };

    runSystems(FrameStage::Input);
    // Something covers the game (an advertisement, which comes and goes during input): the rest
    // of this frame sees no time pass, scaled or not, so timers, animations and voices all wait.
    if (_holds->cover > 0) {
        // Takes back what was added above, so it must come before the deltas are zeroed. The frame
        // number stays counted.
        _time.time -= _time.delta;
        _time.unscaledTime -= _time.unscaledDelta;
        _time.delta = 0;
        _time.unscaledDelta = 0;
    }

    if (_updateListDirty) RebuildUpdateList();
    // Pointers stay valid through the walk: destruction waits for the end of the frame.
    const size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updateList[i];
        // An earlier component in this walk may have deactivated or destroyed this one.
        if (!c->_active || c->_pendingDestroy) continue;
        if (!c->_started) {
            c->_started = true;
            c->OnFirstFrame();
            if (!c->_active || c->_pendingDestroy) continue;
        }
        c->OnFrame();
    }

    runSystems(FrameStage::Animation);
    _delays.Step(_time.delta);
    DestroyPending();

    Status result;
    if (_pendingScene >= 0 && (!_sceneGate || _sceneGate(_pendingScene))) {
        int index = _pendingScene;
        // Cleared before the load, so that a request made by the new scene's hooks survives for
        // the next frame and a failed load is not retried.
        _pendingScene = -1;
        if (Status s = ApplySceneLoad(index); !s) {
            if (_sceneError.Ok()) _sceneError = s;
            result = s;
        }
    }
    // A scene loaded just above is laid out and drawn in this frame, though its OnFrame calls
    // start in the next.
    runSystems(FrameStage::Layout);
    runSystems(FrameStage::Render);
    s_current = outer ? outer : this;
    _inFrame = false;
    return result;
}

// ---- free functions on the current world ----

namespace {
World& Current() {
    assert(World::Current() && "no world is running");
    return *World::Current();
}
}  // namespace

namespace Time {
float Delta() {
    return static_cast<float>(Current().Time().delta);
}
float UnscaledDelta() {
    return static_cast<float>(Current().Time().unscaledDelta);
}
// Totals stay double: near 100000 seconds a float moves in steps of about 0.008, half a 60 Hz
// frame.
double Now() {
    return Current().Time().time;
}
double UnscaledNow() {
    return Current().Time().unscaledTime;
}
float Scale() {
    return Current().Time().scale;
}
// A negative scale such as -1 becomes 0; the new value counts from the next delta Frame works out.
void SetScale(float scale) {
    Current().Time().scale = scale < 0 ? 0 : scale;
}
uint64_t FrameCount() {
    return Current().Time().frame;
}
}  // namespace Time

int RandomInt(int min, int maxExclusive) {
    return Current().Rng().Int(min, maxExclusive);
}
float RandomFloat(float min, float maxInclusive) {
    return Current().Rng().Float(min, maxInclusive);
}
Object* CreateObject(std::string name, Object* parent) {
    return Current().CreateObject(std::move(name), parent);
}
void Destroy(Object* object) {
    Current().Destroy(object);
}
void Destroy(Component* component) {
    Current().Destroy(component);
}
Object* Copy(const Object& original, Object* parent) {
    return Current().Copy(original, parent);
}
void LoadScene(int index) {
    Current().LoadScene(index);
}

}  // namespace engine
