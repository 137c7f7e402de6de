#include "Scripts/GamePlay/Guest/GuestCFG.h"

#include "Engine/Core/Reflection.h"

void RegisterGuestLoader(engine::Content& content) {
    engine::Content* source = &content;
    content.SetLoader<GuestCFG>(
        [source](std::string_view, std::string bytes) -> engine::Result<std::shared_ptr<const GuestCFG>> {
            auto parsed = engine::ParseJson(bytes);
            if (!parsed) return engine::MakeError("/: (file): " + parsed.error().message);
            const engine::Json& json = *parsed;
            auto guest = std::make_shared<GuestCFG>();
            engine::ReadContext ctx;
            ctx.content = source;
            ctx.strict = true;  // authored: a misspelt field is an error, not a silent default
            if (engine::Status s = engine::TypeOf<GuestCFG>().Read(guest.get(), json, ctx); !s) {
                std::string m = s.message();
                if (!m.empty() && m[0] == '.') m.erase(0, 1);
                return engine::MakeError("/: " + m);
            }
            return std::shared_ptr<const GuestCFG>(std::move(guest));
        });
}
