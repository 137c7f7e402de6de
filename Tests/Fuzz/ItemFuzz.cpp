// The decoration variant loaders (content files under Items/): the same bytes as a plain variant
// and as a bobble-head one. Each either loads or is refused with a message naming the file; a
// variant that loads has a price of 0 or more and writes out and reads back to itself.

#include "Engine/Core/Log.h"
#include "FuzzSupport.h"
#include "RecordAssetRoundTrip.h"
#include "Scripts/GamePlay/CustomItems/HeadShakerCFG.h"
#include "Scripts/GamePlay/CustomItems/Item.h"

namespace {

template <class T>
void LoadAs(engine::MemoryContent& content, const std::string& path) {
    auto variant = content.Load<T>(path);
    if (!variant) {
        FUZZ_CHECK(variant.error().message.starts_with(path + ": "), "a refused variant names its file");
        return;
    }
    FUZZ_CHECK((*variant)->Price >= 0, "a loaded variant has a price of 0 or more");
    fuzz::CheckRoundTrip(*(*variant).Get(), content);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MemoryContent* content = &fuzz::RecordContent();
    engine::LogCapture quiet;
    const std::string path = "Items/fuzz.json";
    content->Put(path, std::string(fuzz::Bytes(data, size)));
    // Forget the variants loaded from the last input.
    RegisterItemLoader(*content);
    RegisterHeadShakerLoader(*content);
    LoadAs<Item>(*content, path);
    LoadAs<HeadShakerCFG>(*content, path);
    return 0;
}
