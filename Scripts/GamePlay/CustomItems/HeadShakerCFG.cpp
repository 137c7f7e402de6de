/*
 * Teaches content to read HeadShakerCFG; the loader keeps its address, so content must outlive it.
 */
#include "Scripts/GamePlay/CustomItems/HeadShakerCFG.h"

void RegisterHeadShakerLoader(engine::Content& content) {
    engine::Content* source = &content;
    content.SetLoader<HeadShakerCFG>(
        [source](std::string_view, std::string bytes) { return ReadVariant<HeadShakerCFG>(source, bytes); });
}
