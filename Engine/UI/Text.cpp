/*
 * Prepares a label for the painter: Spans gives the styled runs in output pixels, Box the limits
 * and alignment to set them in. The reader's text scale is one value shared by all labels and
 * applies to those with BestFit on. VisibleValue and LetterCount count letters as UTF-8 code
 * points, not bytes.
 */
#include "Engine/UI/Text.h"

#include <algorithm>

#include "Engine/Tween/RichText.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/UiPainter.h"

namespace engine {

namespace {
float readerTextScale = 1;
}

void SetTextScale(float scale) {
    readerTextScale = std::clamp(scale, 1.0f, 2.0f);
}

float TextScale() {
    return readerTextScale;
}

void Text::Draw(UiPainter& painter, const Placement& at) {
    if (!Font || Value.empty()) return;
    painter.DrawLabel(*this, at.quad, at.pixelsPerUnit);
}

std::string Text::ShownText() const {
    return RichText ? PlainRichText(Value) : Value;
}

std::vector<TextSpan> Text::Spans(float pixelsPerUnit) const {
    TextSpan base;
    base.size = FontSize;
    // The tint's alpha stays out of the runs; a colour tag may still bring its own.
    base.color = Color{Tint.r, Tint.g, Tint.b, 1};
    std::vector<TextSpan> spans;
    if (RichText) {
        spans = ParseRichText(Value, base);
    } else {
        base.text = Value;
        spans.push_back(base);
    }
    const float reader = BestFit ? readerTextScale : 1.0f;
    for (auto& s : spans)
        s.size *= pixelsPerUnit * reader;
    return spans;
}

TextBox Text::Box(int width, int height) const {
    TextBox b;
    b.width = width;
    b.height = height;
    b.wrap = Wrap;
    b.fit = BestFit;
    // The floor is a size in canvas units, whatever the reader's scale.
    const float drawn = FontSize * (BestFit ? readerTextScale : 1.0f);
    // With a font size of 40, a reader scale of 1.5 and a minimum of 20, drawn is 60 and the floor
    // 1/3, which is 20 again. A zero size skips the division.
    b.minScale = drawn > 0 ? MinFontSize / drawn : 0;
    b.visibleLetters = VisibleLetters;
    int a = static_cast<int>(Alignment);
    // Alignment counts row by row in threes: 5 gives horizontal 2 and vertical 1.
    b.horizontal = static_cast<HAlign>(a % 3);
    b.vertical = static_cast<VAlign>(a / 3);
    return b;
}

std::string Text::VisibleValue() const {
    if (VisibleLetters < 0) return Value;
    if (RichText) return std::string(RichTextPrefix(Value, static_cast<size_t>(VisibleLetters)));
    size_t i = 0;
    for (int seen = 0; i < Value.size(); ++i)
        if ((static_cast<unsigned char>(Value[i]) & 0xC0) != 0x80 && seen++ == VisibleLetters) break;
    return Value.substr(0, i);
}

int Text::LetterCount() const {
    int letters = 0;
    // Counting over the runs leaves out matched tags but includes those shown as typed.
    for (const TextSpan& span : Spans(1))
        for (char c : span.text)
            letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return letters;
}

}  // namespace engine
