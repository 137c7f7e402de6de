#include "Engine/UI/Text.h"

#include "Engine/UI/RichText.h"

namespace engine {

std::string Text::ShownText() const {
    return RichText ? PlainRichText(Value) : Value;
}

std::vector<TextSpan> Text::Spans(float pixelsPerUnit) const {
    TextSpan base;
    base.size = FontSize;
    base.color = Color{Tint.r, Tint.g, Tint.b, 1};
    std::vector<TextSpan> spans;
    if (RichText) {
        spans = ParseRichText(Value, base);
    } else {
        base.text = Value;
        spans.push_back(base);
    }
    for (auto& s : spans)
        s.size *= pixelsPerUnit;
    return spans;
}

TextBox Text::Box(int width, int height) const {
    TextBox b;
    b.width = width;
    b.height = height;
    b.wrap = Wrap;
    int a = static_cast<int>(Alignment);
    b.horizontal = static_cast<HAlign>(a % 3);
    b.vertical = static_cast<VAlign>(a / 3);
    return b;
}

}  // namespace engine
