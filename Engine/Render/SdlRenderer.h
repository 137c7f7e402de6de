#pragma once
// The SDL backend of Renderer: a window's renderer (accelerated, else software) or a software
// renderer drawing into a surface (offscreen: headless runs, tests, screenshots).
// Only the App's window code and this backend name SDL types; they are forward-declared here.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    static Result<std::unique_ptr<SdlRenderer>> ForWindow(SDL_Window* window);
    // SDL's own software renderer drawing into the window's surface. Where GL itself runs on
    // the CPU this is cheaper in every way: no GL context to start, a frame that stays in the
    // surface, and a present that sends only the changed rectangle to the display.
    static Result<std::unique_ptr<SdlRenderer>> ForWindowSurface(SDL_Window* window);
    static Result<std::unique_ptr<SdlRenderer>> Offscreen(int width, int height);
    ~SdlRenderer() override;

    int OutputWidth() const override;
    int OutputHeight() const override;
    TextureId CreateTexture(const Pixels& pixels) override;
    void UpdateTexture(TextureId texture, const Pixels& pixels) override;
    void DestroyTexture(TextureId texture) override;
    void Clear(Color color) override;
    void SetClip(const ClipRect* clip) override;
    void Draw(TextureId texture, const Quad& quad) override;
    void Present() override;
    void PresentPart(const ClipRect& changed) override;
    Result<Pixels> ReadPixels() override;
    bool KeepsFrame() const override { return _frame != nullptr || _windowSurface; }

    // A window's renderer draws into a texture of its own that keeps the frame between
    // presents (which a window's back buffer does not), and copies it out at each Present.
    // False when the driver cannot; drawing then goes straight to the window.
    bool KeepFrame();

    // True when the window fell back to the software renderer.
    bool IsSoftware() const { return _software; }
    SDL_Renderer* Native() const { return _renderer; }
    // The SDL texture behind an id, for the bare-SDL benchmark floor.
    SDL_Texture* NativeTexture(TextureId texture) const;
    Status WritePng(const std::string& path);

private:
    SdlRenderer() = default;
    Status Init();

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;  // offscreen target
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    bool _windowSurface = false;          // ForWindowSurface: the surface keeps the frame
    std::vector<SDL_Texture*> _textures;  // id - 1
    std::vector<TextureId> _free;
    SDL_Texture* _white = nullptr;
    std::optional<ClipRect> _clip;  // the clip the software renderer is drawing under
    SDL_Texture* _frame = nullptr;  // with KeepFrame: the frame, at the output's size
    int _frameWidth = 0, _frameHeight = 0;
    bool FitFrame();
    void OutputSize(int& w, int& h) const;

    // Window-surface drawing keeps the pictures it turned, by texture, size and angle (to half
    // a degree): SDL's software renderer turns a picture anew at every draw, and a swinging
    // decoration comes back to the same few angles over and over.
    struct TurnKey {
        TextureId texture = 0;
        int width = 0, height = 0, halfDegrees = 0;
        bool operator<(const TurnKey& o) const {
            return std::tie(texture, width, height, halfDegrees) <
                   std::tie(o.texture, o.width, o.height, o.halfDegrees);
        }
    };
    struct Turn {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t used = 0;
    };
    std::map<TurnKey, Turn> _turns;
    size_t _turnBytes = 0;
    uint64_t _turnClock = 0;
    const Turn* TurnOf(TextureId id, SDL_Texture* source, const Quad& q);
    void ForgetTurns(TextureId id);
    std::map<TurnKey, Turn>::iterator DropTurn(std::map<TurnKey, Turn>::iterator turn);
};

}  // namespace engine
