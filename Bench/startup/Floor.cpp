// The bare SDL floor of the start-up benchmark: what any game of this kind pays before its
// first frame. It opens a portrait window as the game does, loads one font and one picture,
// draws them once, presents one frame and ends. With --surface it draws as the game does where
// GL runs on the CPU: SDL's software renderer into the window's own pixels.
// usage: bench_startup_floor CONTENT_DIR [--surface]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup_floor CONTENT_DIR\n");
        return 2;
    }
    const std::string content = argv[1];
    const bool surface = argc > 2 && std::strcmp(argv[2], "--surface") == 0;
    if (surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = usable.h * 85 / 100, w = h * 9 / 16;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        !window   ? nullptr
        : surface ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
                  : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) return 1;
    TTF_Font* font = TTF_OpenFont((content + "/Fonts/DejaVuSans.ttf").c_str(), 48);
    // Drawn at the window's size, as the game draws its pictures.
    SDL_RWops* file = SDL_RWFromFile((content + "/Art/Rooms/menu.svg").c_str(), "rb");
    SDL_Surface* picture = file ? IMG_LoadSizedSVG_RW(file, w, h) : nullptr;
    if (file) SDL_RWclose(file);
    if (!font || !picture) return 1;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Guestlist", SDL_Color{255, 255, 255, 255});
    SDL_Texture* pt = SDL_CreateTextureFromSurface(r, picture);
    SDL_Texture* tt = SDL_CreateTextureFromSurface(r, text);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, pt, nullptr, nullptr);
    SDL_Rect at{(w - text->w) / 2, h / 8, text->w, text->h};
    SDL_RenderCopy(r, tt, nullptr, &at);
    SDL_RenderPresent(r);
    SDL_DestroyTexture(tt);
    SDL_DestroyTexture(pt);
    SDL_FreeSurface(text);
    SDL_FreeSurface(picture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
