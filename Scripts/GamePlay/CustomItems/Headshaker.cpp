#include "Scripts/GamePlay/CustomItems/Headshaker.h"

void Headshaker::Init(const std::string& id, const std::vector<engine::Asset<HeadShakerCFG>>& items) {
    // The bodies first: the slot's own set-up already shows the chosen variant through
    // SetViewSprite, and that draws both pictures.
    _bodySprites = items;
    std::vector<engine::Asset<Item>> heads;
    heads.reserve(items.size());
    for (const auto& item : items)
        heads.emplace_back(std::static_pointer_cast<const Item>(item.Shared()), item.Path());
    CustomItem::Init(id, heads);
}

void Headshaker::SetViewSprite(int index) {
    CustomItem::SetViewSprite(index);
    if (index < 0 || index >= static_cast<int>(_bodySprites.size())) return;
    if (engine::Image* body = BodyImage.Get()) {
        const auto& variant = _bodySprites[static_cast<size_t>(index)];
        body->Picture = variant ? variant->Body : engine::Asset<engine::Picture>();
    }
}
