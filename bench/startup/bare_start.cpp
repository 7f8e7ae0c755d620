// The floor for start-up: the least a program does before its first frame as ours draws it.
// It opens SDL, SDL_image and SDL_ttf with the font, makes an offscreen software renderer,
// draws one frame with a line of text and exits. Usage: velmora-bare-start FONT_FILE
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(argv[1], 32);
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    if (!font || !renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 124, 196, 78, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Velmora", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_Rect dst{40, 40, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
