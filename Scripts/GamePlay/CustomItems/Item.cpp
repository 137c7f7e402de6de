/*
 * Lets the content system build an Item from a variant file's bytes.
 */
#include "Scripts/GamePlay/CustomItems/Item.h"

void RegisterItemLoader(engine::Content& content) {
    engine::Content* source = &content;
    content.SetLoader<Item>(
        [source](std::string_view, std::string bytes) { return ReadVariant<Item>(source, bytes); });
}
