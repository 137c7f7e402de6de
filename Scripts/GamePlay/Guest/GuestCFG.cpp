#include "Scripts/GamePlay/Guest/GuestCFG.h"

#include <map>
#include <memory>
#include <string>

#include "Engine/Core/Reflection.h"

void RegisterGuestLoader(engine::Content& content) {
    engine::Content* source = &content;
    // The saved list of guests already seen stores IDs: 0 would be no guest, and two files with
    // one ID would count as one guest. Each content set checks its own guests as they load.
    auto owners = std::make_shared<std::map<int, std::string>>();
    content.SetLoader<GuestCFG>(
        [source, owners](std::string_view path,
                         std::string bytes) -> engine::Result<std::shared_ptr<const GuestCFG>> {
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
            if (guest->ID <= 0)
                return engine::MakeError("/: ID: must be 1 or more, got " + std::to_string(guest->ID));
            auto [owner, fresh] = owners->emplace(guest->ID, std::string(path));
            if (!fresh && owner->second != path)
                return engine::MakeError("/: ID: " + std::to_string(guest->ID) + " is already the ID of " +
                                         owner->second);
            return std::shared_ptr<const GuestCFG>(std::move(guest));
        });
}
