#pragma once
// One scripted night episode as the scene's author writes it: the night it belongs to, the
// character who opens it, what its start and end do, and what it pays or costs.

#include <optional>

#include "Engine/Core/ActionList.h"
#include "Engine/Core/Reflection.h"
#include "Scripts/GamePlay/Guest/CharacterCFG.h"

struct GameplayEvent {
    // The calendar's number (the first night is 1), not the controller's night index.
    int Day = 0;
    std::optional<CharacterCFG> Character;
    engine::ActionList StartEvent;
    engine::ActionList EndEvent;
    int Reward = 10;
    int Forfeit = 5;
    // Left as the last run set it: the record is the scene's, not the night's.
    bool IsWin = true;

    template <class V>
    void Reflect(V& v) {
        v.Field("Day", Day);
        v.Field("Character", Character);
        v.Field("StartEvent", StartEvent);
        v.Field("EndEvent", EndEvent);
        v.Field("Reward", Reward);
        v.Field("Forfeit", Forfeit);
        v.Field("IsWin", IsWin);
    }
};

// An event is read as any record, then refused without a character who can open it, so the
// fault shows when the scene loads rather than as a night that never starts its episode.
namespace engine {

template <>
struct ValueTraits<GameplayEvent> {
    static constexpr ValueKind kKind = ValueKind::Record;
    static std::string Name() { return TypeOf<GameplayEvent>().name; }
    static Status Read(GameplayEvent* dst, const Json& in, ReadContext& ctx) {
        if (Status s = TypeOf<GameplayEvent>().Read(dst, in, ctx); !s) return s;
        if (!dst->Character) return MakeError(".Character: required: an event needs its character");
        if (!dst->Character->Sprite)
            return MakeError(".Character.Sprite: required: the event's character needs a picture");
        if (dst->Character->Monologues.empty())
            return MakeError(".Character.Monologues: required: the event's character needs a line");
        return {};
    }
    static void Write(const GameplayEvent* src, Json& out, const WriteContext& ctx) {
        TypeOf<GameplayEvent>().Write(src, out, ctx);
    }
    static void Copy(GameplayEvent* dst, const GameplayEvent* src, const CopyContext& ctx) {
        TypeOf<GameplayEvent>().Copy(dst, src, ctx);
    }
    static void Describe(ValueType& t) {
        t.record = [] { return &TypeOf<GameplayEvent>(); };
    }
};

}  // namespace engine
