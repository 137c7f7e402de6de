/*
 * Compares a loaded world, and the item files, with limits of the game, and reports each breach
 * through a callback. CheckSceneLimits runs three checks over one world: chains of action lists,
 * drawn sizes and money fields. Each looks through the whole world but reports only at objects
 * whose path is in the given set. Chains and CheckMoney find their fields through the reflection
 * walk of WalkComponent, WalkRecord and WalkValue, which hands a visitor each field's type,
 * address and path. CheckItemPrices needs no world and reads the JSON of the item files directly.
 */
#include "Tools/ContentTool/SceneLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "Engine/Core/ActionTrigger.h"
#include "Engine/Core/Core.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Scripts/GamePlay/Events/EventSelectTheRight.h"
#include "Scripts/GamePlay/Events/GameplayEvent.h"
#include "Scripts/GamePlay/Events/Screamer.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Treat/TreatMB.h"
#include "Scripts/GamePlay/UI/AddMoneyPanel.h"
#include "Scripts/Saves/Limits.h"

namespace content {

// Each row pairs a function giving the type that declares the field with the field's reflected
// name. CheckMoney reads the value through an int pointer, so a row may only name an int field.
const MoneyField kMoneyFields[7] = {
    {&engine::TypeOf<GameplayEvent>, "Reward"},      {&engine::TypeOf<GameplayEvent>, "Forfeit"},
    {&engine::TypeOf<EventSelectTheRight>, "Award"}, {&engine::TypeOf<Screamer>, "_reward"},
    {&engine::TypeOf<AddMoneyPanel>, "Reward"},      {&engine::TypeOf<TreatMB>, "Price"},
    {&engine::TypeOf<ScannerMB>, "Price"},
};

namespace {

using engine::ActionList;
using engine::Component;
using engine::Object;

// Every object under `o`, itself first.
void EachObject(const Object& o, const std::function<void(const Object&)>& visit) {
    visit(o);
    for (size_t i = 0; i < o.ChildCount(); ++i)
        EachObject(*o.Child(i), visit);
}

// Visits parents before children and components in the order they are held, which also sets the
// order of the reports.
void EachComponent(const engine::World& world, const std::function<void(const Component&)>& visit) {
    for (size_t r = 0; r < world.RootCount(); ++r)
        EachObject(*world.Root(r), [&](const Object& o) {
            for (size_t i = 0; i < o.ComponentCount(); ++i)
                visit(*o.ComponentAt(i));
        });
}

// Every plain field of a record, depth first through records and lists of them, with its path
// ("_events[2].Reward") and its address.
using FieldVisit =
    std::function<void(const engine::TypeInfo&, const engine::FieldInfo&, const void*, const std::string&)>;

void WalkValue(const engine::ValueType& type, const void* at, const std::string& path,
               const FieldVisit& visit);

void WalkRecord(const engine::TypeInfo& type, const void* self, const std::string& path,
                const FieldVisit& visit) {
    for (const engine::FieldInfo& f : type.fields) {
        // Properties are passed over because visitors read straight from the field's address.
        if (f.IsProperty()) continue;
        const std::string here = path.empty() ? f.name : path + "." + f.name;
        // The field itself is visited before anything inside it, so a visitor sees a record or
        // list as a whole first.
        visit(type, f, f.Address(self), here);
        WalkValue(*f.type, f.Address(self), here, visit);
    }
}

void WalkValue(const engine::ValueType& type, const void* at, const std::string& path,
               const FieldVisit& visit) {
    // Plain values end the walk here, and so does a record type that has `deref`: its field has
    // been visited, but it is not entered.
    if (type.kind == engine::ValueKind::Record && type.record && !type.deref) {
        WalkRecord(*type.record(), at, path, visit);
    } else if (type.kind == engine::ValueKind::List && type.element && type.size && type.at) {
        // List elements get no visit of their own; only the fields of record elements do. The
        // index goes into the path, so Reward in the third element of _events ends in
        // "_events[2].Reward".
        const engine::ValueType& element = *type.element();
        for (size_t i = 0; i < type.size(at); ++i)
            WalkValue(element, type.at(const_cast<void*>(at), i), path + "[" + std::to_string(i) + "]",
                      visit);
    }
}

// The const_cast only satisfies the signature of `self`; the walk itself writes nothing. Paths
// start with the component's type name, as in "Button.onClick".
void WalkComponent(const Component& c, const FieldVisit& visit) {
    WalkRecord(c.Type().Info(), c.Type().self(const_cast<Component*>(&c)), c.Type().name, visit);
}

// A number as an author writes it: 1000000000, 2.5, not 1e+09.
std::string Count(double value) {
    // Infinity and NaN must be caught before the cast below, which is undefined for them.
    if (!std::isfinite(value)) return "endless";
    // Below 1e15 a double holds whole numbers exactly and they fit a long long. Anything else gets
    // six significant digits: 2.5 stays "2.5" and 1e15 becomes "1e+15".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// ---- action chains ----

// One list, as the chains see it: who holds it, and under which field.
struct ListNode {
    const Component* owner = nullptr;
    std::string field;  // "Button.onClick"
};

// The list a call runs at once, if it runs one: a button's click its listeners, a trigger's run
// its actions. Other operations reach lists only later (the night's episode after its lines) or
// at most once (its end), so no chain passes through them.
const ActionList* ListRunBy(const Component* target, const std::string& method) {
    // dynamic_cast turns a null target into null, so a call without a target runs no list.
    if (const auto* button = dynamic_cast<const engine::Button*>(target); button && method == "Click")
        return &button->OnClick;
    if (const auto* trigger = dynamic_cast<const engine::ActionTrigger*>(target); trigger && method == "Run")
        return &trigger->actions;
    return nullptr;
}

// Treats the action lists as a graph: each list is a node known by its address, and each call that
// runs another list at once is an edge. The constructor gathers the nodes, and Check measures them
// and reports. The scene set and the callback are held by reference, so both must outlive the
// object, and the world must not change in between, since the nodes point into it.
class Chains {
public:
    Chains(const engine::World& world, const std::set<std::string>& scene, const SceneFault& fault)
        : _scene(scene), _fault(fault) {
        EachComponent(world, [&](const Component& c) {
            WalkComponent(c, [&](const engine::TypeInfo&, const engine::FieldInfo& f, const void* at,
                                 const std::string& path) {
                // Lists outside the scene set are gathered too, because a chain may pass through
                // them; InScene matters only when something is reported.
                if (f.type != &engine::ValueTypeOf<ActionList>()) return;
                const auto* list = static_cast<const ActionList*>(at);
                _lists.emplace(list, ListNode{&c, path});
                _order.push_back(list);
            });
        });
    }

    void Check() {
        // Holds every list that some call runs. Such a list is not told as too long or too deep,
        // so a chain is reported at its start and not again at each link.
        std::set<const ActionList*> called;
        for (const ActionList* list : _order)
            for (const auto& a : list->Actions())
                if (const ActionList* next = Next(a)) called.insert(next);
        // In scene order, so that a loop is told at the same list every time.
        for (const ActionList* list : _order) {
            const ListNode& node = _lists.at(list);
            // Must come before the tests that skip a list: Visit is what finds and reports loops,
            // and every list in a loop is itself called by another or by itself.
            const Measure m = Visit(list);
            // The numbers of a cyclic list leave out the call that closes the loop, so they are
            // not compared with the limits.
            if (m.cyclic || called.count(list) || !InScene(node)) continue;
            const std::string at = node.owner->GetObject().Path();
            if (m.depth > ActionList::kDeepestNesting)
                _fault(at, node.field,
                       "starts a chain of " + Count(m.depth) +
                           " action lists, one inside the other; the game runs " +
                           std::to_string(ActionList::kDeepestNesting) + " and refuses the rest");
            else if (m.calls > ActionList::kMostCalls)
                _fault(at, node.field,
                       "starts a chain of action lists that makes " + Count(m.calls) +
                           " calls; the game stops one at " + std::to_string(ActionList::kMostCalls));
        }
    }

private:
    struct Measure {
        // Doubles, because calls multiply with each level: ten calls per list over twenty levels
        // pass 10^20, more than a 64-bit integer holds. A double only loses precision there.
        double depth = 0, calls = 0;
        bool cyclic = false;
    };
    // Open means the list is on the path being walked, so reaching it again closes a loop. Done
    // means it has been measured, and sharing it between chains is fine.
    enum class State { Open, Done };

    const ActionList* Next(const engine::AuthoredAction& a) const {
        if (a.kind != engine::AuthoredAction::Kind::Call) return nullptr;
        const ActionList* next = ListRunBy(a.component.Get(), a.method);
        // Only gathered lists count, because ReportCycle looks each list on the path up with `at`,
        // which throws for an unknown one.
        return next && _lists.count(next) ? next : nullptr;
    }
    bool InScene(const ListNode& node) const { return _scene.count(node.owner->GetObject().Path()) > 0; }
    static std::string CallOf(const engine::AuthoredAction& a) {
        // Used without a null test: CallOf is given only actions for which Next found a list, and
        // that takes a target.
        const Component* c = a.component.Get();
        return c->GetObject().Path() + ":" + c->Type().name + "." + a.method;
    }

    // Measures a list depth first and remembers the result, so a shared list is walked once but
    // counted at each call. If B makes three plain calls and A calls B twice, B has depth 1 and 3
    // calls, and A has depth 2 and 2 + 3 + 3 = 8 calls.
    Measure Visit(const ActionList* list) {
        if (auto it = _measured.find(list); it != _measured.end()) return it->second;
        _state[list] = State::Open;
        _path.push_back({list, 0});
        Measure m;
        const auto& actions = list->Actions();
        for (size_t i = 0; i < actions.size(); ++i) {
            // Keeps the path's top step at the action being followed, from which ReportCycle names
            // the calls of a loop.
            _path.back().entry = i;
            if (actions[i].kind == engine::AuthoredAction::Kind::Call) m.calls += 1;
            const ActionList* next = Next(actions[i]);
            if (!next) continue;
            // Going into an open list would recurse without end, so the loop is reported and the
            // walk goes on with the next action.
            if (auto s = _state.find(next); s != _state.end() && s->second == State::Open) {
                ReportCycle(next);
                m.cyclic = true;
                continue;
            }
            const Measure inner = Visit(next);
            m.cyclic = m.cyclic || inner.cyclic;
            // Nested lists run one after another, so their depths do not add up: the deepest
            // counts, plus one below for this list. Their calls do add up.
            m.depth = std::max(m.depth, inner.depth);
            m.calls += inner.calls;
        }
        m.depth += 1;
        _path.pop_back();
        _state[list] = State::Done;
        return _measured[list] = m;
    }

    // The calls from `back` round to the end of the walk close a loop; it is told at the first
    // of its lists that the scene itself holds, with the call that leads on from there.
    void ReportCycle(const ActionList* back) {
        size_t from = 0;
        // Needs no bound, because `back` is open and therefore on the path.
        while (_path[from].list != back)
            ++from;
        std::string loop;
        // With A, B, C on the path and a call back to B, the loop is B's call followed by C's; A
        // only leads into it and is left out.
        for (size_t k = from; k < _path.size(); ++k)
            loop += (k == from ? "" : " -> ") + CallOf(_path[k].list->Actions()[_path[k].entry]);
        for (size_t k = from; k < _path.size(); ++k) {
            const ListNode& node = _lists.at(_path[k].list);
            // A loop with no list in the scene set goes untold.
            if (!InScene(node)) continue;
            _fault(node.owner->GetObject().Path(), node.field + "[" + std::to_string(_path[k].entry) + "]",
                   "a chain of action lists that calls itself: " + loop + " runs this list again");
            return;
        }
    }

    struct Step {
        const ActionList* list;
        size_t entry;
    };
    const std::set<std::string>& _scene;
    const SceneFault& _fault;
    std::map<const ActionList*, ListNode> _lists;
    std::vector<const ActionList*> _order;  // as the scene holds them
    std::map<const ActionList*, State> _state;
    std::map<const ActionList*, Measure> _measured;
    std::vector<Step> _path;
};

// ---- drawn sizes ----

// Each graphic as the painter draws it on an output of the canvas's own size, where a canvas
// unit is a pixel.
void CheckDrawnSizes(const engine::World& world, const std::set<std::string>& scene,
                     const SceneFault& fault) {
    // The output is given the canvas's own size, so the units measured below can serve as pixels.
    const int width = static_cast<int>(engine::Rect::kCanvasSize.x),
              height = static_cast<int>(engine::Rect::kCanvasSize.y);
    for (size_t r = 0; r < world.RootCount(); ++r)
        EachObject(*world.Root(r), [&](const Object& o) {
            const auto* rect = o.GetComponent<engine::Rect>();
            const auto* graphic = o.GetComponent<engine::Graphic>();
            if (!rect || !graphic || !scene.count(o.Path())) return;
            const auto corners = rect->WorldCorners();
            // The box around all four corners is measured, so a rotated or mirrored rectangle
            // needs no special case: corners at x 10 and 110 give a width of 100 in either order.
            float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
            for (const auto& c : corners) {
                left = std::min(left, c.x), right = std::max(right, c.x);
                bottom = std::min(bottom, c.y), top = std::max(top, c.y);
            }
            engine::Quad drawn;
            drawn.size = {right - left, top - bottom};
            // A corner that is not a number leaves min and max at odds; the draw is refused either way.
            if (!std::isfinite(drawn.size.x) || !std::isfinite(drawn.size.y))
                drawn.size = {INFINITY, INFINITY};
            // Only the size is set on the quad; its other members keep their defaults. DrawFits
            // alone decides, and the message below merely explains its answer.
            if (engine::DrawFits(drawn, width, height)) return;
            fault(o.Path(), "Rect.scale",
                  "drawn " + Count(drawn.size.x) + " x " + Count(drawn.size.y) +
                      " units with the scales above it, past the " + Count(engine::kMostDrawOutputs) +
                      " canvases' worth one draw may cover; the game would not draw it");
        });
}

// ---- money ----

void CheckMoney(const engine::World& world, const std::set<std::string>& scene, const SceneFault& fault) {
    // Money fields inside nested records and lists are checked as well, because the walk passes
    // the record type that holds the field, and that type is what the table is matched against.
    EachComponent(world, [&](const Component& c) {
        if (!scene.count(c.GetObject().Path())) return;
        WalkComponent(c, [&](const engine::TypeInfo& type, const engine::FieldInfo& f, const void* at,
                             const std::string& path) {
            for (const MoneyField& money : kMoneyFields) {
                // Types are compared by the address of their TypeInfo and fields by name. Both
                // must match, since several owners have a field of the same name.
                if (&money.owner() != &type || f.name != money.field) continue;
                const int value = *static_cast<const int*>(at);
                // Both ends are allowed. Returning ends the work on this field only; the walk goes
                // on with the next.
                if (value >= 0 && value <= limits::kMaxMoney) return;
                fault(c.GetObject().Path(), path,
                      std::to_string(value) + " is outside its range, 0 to " +
                          std::to_string(limits::kMaxMoney));
                return;
            }
        });
    });
}

}  // namespace

// Looks through Items and its subfolders. When that folder cannot be opened, the list stays empty
// and nothing is reported.
void CheckItemPrices(engine::Content& content, const std::filesystem::path& root, const RecordFault& fault) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / "Items", ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(e.path().lexically_relative(root).generic_string());
    // Directory order is unspecified; sorting makes the reports come in the same order each time.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto bytes = content.ReadFile(file);
        // A failed read is carried over as a failed parse, so the single test below covers both.
        auto json = bytes ? engine::ParseJson(*bytes) : engine::Result<engine::Json>(bytes.error());
        // A file that cannot be read is reported with the records that no scene names.
        if (!json || !json->is_object() || !json->contains("Price") || !(*json)["Price"].is_number())
            continue;
        // Read as a double so that a price too large for an int is compared and printed as it
        // stands: 3000000000 does not wrap to some other number.
        const double price = (*json)["Price"].get<double>();
        if (price >= 0 && price <= limits::kMaxMoney) continue;
        fault(file, "Price",
              Count(price) + " is outside its range, 0 to " + std::to_string(limits::kMaxMoney));
    }
}

void CheckSceneLimits(const engine::World& world, const std::set<std::string>& sceneObjects,
                      const SceneFault& fault) {
    // A template's copy made on creation may sit at the template's own path: one line for both.
    std::set<std::string> told;
    const SceneFault once = [&](const std::string& object, const std::string& field,
                                const std::string& what) {
        // `insert` reports true only the first time a key is added, so a repeat is dropped. The
        // line breaks keep the three parts apart: "ab" and "c" must not give the same key as "a"
        // and "bc".
        if (told.insert(object + "\n" + field + "\n" + what).second) fault(object, field, what);
    };
    // The temporary lives until the end of this statement, and `once`, which it refers to,
    // outlives it. The same `told` set serves all three checks.
    Chains(world, sceneObjects, once).Check();
    CheckDrawnSizes(world, sceneObjects, once);
    CheckMoney(world, sceneObjects, once);
}

}  // namespace content
