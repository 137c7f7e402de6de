// The stored-record reader, over the game's whole progress record. Any stored text either reads
// or is refused with a message; a record read writes a text that reads back to the same text;
// and the progress store keeps an unreadable text aside instead of losing it.

#include "Engine/Core/Log.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/RecordJson.h"
#include "Engine/Storage/StoredSettings.h"
#include "FuzzSupport.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string input(fuzz::Bytes(data, size));

    auto record = engine::ReadRecordJson<Progress>(input);
    if (record) {
        const std::string written = engine::WriteRecordJson(*record);
        auto back = engine::ReadRecordJson<Progress>(written);
        FUZZ_CHECK(back, "a written record reads back");
        FUZZ_CHECK(engine::WriteRecordJson(*back) == written, "a record read back writes the same text");
    } else {
        FUZZ_CHECK(!record.error().message.empty(), "a refused text says why");
    }

    engine::MemorySettings settings;
    engine::StoredSettings::Use(&settings);
    settings.Set(SaveLoad::Key, input);
    SaveLoad store;
    auto progress = store.LoadProgress();
    FUZZ_CHECK(progress != nullptr, "loading always gives a progress tree");
    if (!record && !input.empty()) {
        FUZZ_CHECK(settings.Kept().size() == 1 && settings.Kept().begin()->second == input,
                   "an unreadable stored text is kept whole");
    } else if (record) {
        FUZZ_CHECK(engine::WriteRecordJson(*progress) == engine::WriteRecordJson(*record),
                   "the store loads what the reader read");
    }
    engine::StoredSettings::Use(nullptr);
    return 0;
}
