#include "Engine/Storage/RecordJson.h"

namespace engine {

Result<Json> ParseJsonText(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return MakeError(text.empty() ? "empty text" : "not valid JSON");
    return j;
}

}  // namespace engine
