#pragma once
// Installs the content loaders of Picture (PNG, SVG) and Font (TTF) on `content`.
// A file that cannot be decoded fails with a message naming it.

namespace engine {

class Content;
void SetRenderLoaders(Content& content);

}  // namespace engine
