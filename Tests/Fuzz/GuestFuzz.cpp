// The guest record loader (content files under Guests/). A file either loads or is refused with
// a message naming it; a record that loads writes out and reads back to itself.

#include "Engine/Core/Log.h"
#include "FuzzSupport.h"
#include "RecordAssetRoundTrip.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::MemoryContent* content = &fuzz::RecordContent();
    engine::LogCapture quiet;
    const std::string path = "Guests/fuzz.json";
    content->Put(path, std::string(fuzz::Bytes(data, size)));
    RegisterGuestLoader(*content);  // forgets the guest loaded from the last input
    auto guest = content->Load<GuestCFG>(path);
    if (!guest) {
        FUZZ_CHECK(guest.error().message.starts_with(path + ": "), "a refused guest names its file");
        return 0;
    }
    fuzz::CheckRoundTrip(*(*guest).Get(), *content);
    return 0;
}
