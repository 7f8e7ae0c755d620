// The second floor for start-up: opens the same libraries as the game and does its first
// frame's picture work (every picture painted at its drawn size, every text set, all drawn)
// from a draw list the game's first farm frame left, with no runtime, content or game around
// it. Usage: velmora-start-floor DRAW_LIST
#include <SDL.h>
#include <sqlite3.h>

#include "bench/startup/draw_list.h"
#include "engine/backend/sdl_render_device.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::vector<bench::DrawCall> calls = bench::readDrawList(argv[1]);
    if (calls.empty()) return 1;
    // The game opens its preferences before the first frame; so does the floor.
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 1;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    auto device = eng::backend::SdlRenderDevice::headless(
        1280, 720, VELMORA_SOURCE_DIR "/content/art/node_modules/@twemoji/svg");
    if (!device) return 1;
    device->beginFrame({0.49f, 0.77f, 0.31f, 1});
    for (const bench::DrawCall& c : calls) {
        switch (c.kind) {
            case bench::DrawCall::Sprite:
                device->drawSprite(c.name, c.dst, c.degrees, c.color, c.flipX, c.flipY, c.src);
                break;
            case bench::DrawCall::Fill:
                device->fillRect(c.dst, c.color, c.size);
                break;
            case bench::DrawCall::Text:
                device->drawText(c.name, c.dst, c.size, c.color,
                                 static_cast<eng::TextAlign>(c.align));
                break;
            case bench::DrawCall::Clip:
                device->setClipRect(c.dst.w < 0 ? nullptr : &c.dst);
                break;
        }
    }
    device->endFrame();
    device.reset();
    SDL_Quit();
    sqlite3_close(db);
    return 0;
}
