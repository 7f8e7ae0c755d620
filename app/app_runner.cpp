#include "app/app_runner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/demo/demo_scene.h"
#include "app/game_entry.h"
#include "app/input_script.h"
#include "app/screen_point.h"
#include "app/sound_bank.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio_device.h"
#include "engine/backend/sdl_audio_device.h"
#include "engine/backend/sdl_platform.h"
#include "engine/backend/sdl_system_services.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_checks.h"
#include "engine/content/content_error.h"
#include "engine/content/content_loader.h"
#include "engine/content/runtime.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderer2d.h"
#include "engine/services/clock.h"
#include "engine/services/http_client.h"
#include "engine/services/kv_store.h"
#include "engine/services/log.h"
#include "engine/services/system_services.h"
#include "engine/ui/control_audit.h"
#include "engine/ui/text_audit.h"
#include "engine/ui/ui_system.h"
#include "game/account/get_api.h"
#include "game/account/settings.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/page_keyboard.h"
#include "engine/web/page_loop.h"
#include "engine/web/page_store.h"
#endif

namespace velmora::app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stalled window does not leap the game forward
constexpr double kDrainSeconds = 3.0;
constexpr int kFramesToAnswer = 6;  // headless: each answer arrives 0.1 s after its request
// Under the content directory: the art package's SVGs (npm) and the game's own pictures.
constexpr const char* kEmojiArt = "art/node_modules/@twemoji/svg";
constexpr const char* kOwnPictures = "art/pictures";

// The game; the demo exists only when asked for (--scene demo), after the game's scenes, so it
// never takes a build index of the game's.
GameSetup setUpGame(eng::World& world, bool withDemo, bool checkAlways) {
    GameSetup setup = velmora::registerGame(world, checkAlways);
    if (withDemo) registerDemo(world);
    return setup;
}

void installSubsystems(eng::World& world, eng::RenderDevice& device, bool headless) {
    eng::installRuntime(world);
    auto& renderer = world.install<eng::Renderer2D>(&device);
    renderer.clearColor = {0.49f, 0.77f, 0.31f, 1};
    // A headless run's virtual time races the account server's real-time answers: its frames
    // keep the drawing cost the scripted runs were timed with.
    renderer.repeatsStillFrames = !headless;
}

// Every content problem on stderr; true when there was none.
bool reportContent(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::cerr << p << "\n";
    if (!problems.empty())
        std::cerr << "velmora: the content has " << problems.size()
                  << (problems.size() == 1 ? " problem" : " problems") << "\n";
    return problems.empty();
}

void openServices(bool headless) {
    eng::setSystem(std::make_unique<eng::backend::SdlSystemServices>(headless));
    if (headless) {
        eng::Log::info("audio: headless, sounds are silent");
        eng::setAudio(eng::makeSilentAudioDevice());
    } else {
        eng::setAudio(eng::backend::openSdlAudio());
    }
#ifdef __EMSCRIPTEN__
    eng::setPrefs(eng::web::openPageStore(eng::dataDirectory() / "prefs.sqlite"));
    eng::web::sendPageVisibilityToLifecycle();
#else
    eng::setPrefs(eng::openSqliteStore(eng::dataDirectory() / "prefs.sqlite"));
#endif
    std::unique_ptr<eng::HttpClient> client =
        eng::makePlatformHttpClient(15, GetAPI::kMaxAnswerBytes);
    // On virtual time the account server's answers come on virtual time too: a script gives
    // the same coins in every run, however fast the server answers.
    if (headless) client = eng::makeFramePacedHttpClient(std::move(client), kFramesToAnswer);
    eng::setHttp(std::move(client));
}

// Loads the first scene now: 0, 1 when its content has problems (reported), or the usage
// exit code for a scene nobody registered.
int loadFirstScene(eng::World& world, const std::string& name) {
    try {
        if (world.loadSceneNow(name)) return 0;
    } catch (const eng::ContentError& e) {
        reportContent(e.problems());
        return 1;
    }
    std::cerr << "velmora: unknown scene '" << name << "'\n";
    return kUsageExitCode;
}

// Writes the frame drawn last as a PNG and, with --check-layout, names on stderr every text of it
// that leaves its control's rectangle or runs into another text or a picture of its control, and
// every button off the screen. False when the picture
// could not be written or the check found something.
bool takeScreenshot(eng::World& world, eng::RenderDevice& device, const CommandLine& options,
                    const std::string& file) {
    bool ok = device.saveScreenshot(file);
    if (!options.checkLayout) return ok;
    for (const eng::PlacedText& t : eng::TextAudit::of(world).outsideBoxes()) {
        std::cerr << "velmora: " << file << ": text outside its box: " << eng::describe(t) << "\n";
        ok = false;
    }
    for (const eng::Overlap& o : eng::TextAudit::of(world).overlaps()) {
        std::cerr << "velmora: " << file << ": text overlaps: " << eng::describe(o) << "\n";
        ok = false;
    }
    for (const eng::PlacedControl& c : eng::buttonsOffScreen(
             world, static_cast<float>(device.width()), static_cast<float>(device.height()))) {
        std::cerr << "velmora: " << file << ": button not wholly on screen: " << eng::describe(c)
                  << "\n";
        ok = false;
    }
    return ok;
}

// A game past its start: the world and what drives its frames, on the heap so that a page's
// animation frames can own it once main has returned.
struct RunningGame {
    CommandLine options;
    std::unique_ptr<eng::backend::SdlPlatform> platform;
    std::optional<ScriptPlayer> script;
    std::unique_ptr<eng::World> world;
    eng::UISystem* ui = nullptr;
    Uint64 last = 0;
    long clockSeconds = 0;  // whole virtual seconds the headless game clock has moved
    int frame = 0;
    int exitCode = 0;
    bool pageKeyboard = false;  // a page: whether its on-screen keyboard field has focus

    // One frame; false once the world quits, the headless frames run out, a scene loaded during
    // play had content problems (the world is left mid-load, so the game stops) or a scripted
    // tap found nothing to tap. A shot that fails its checks sets the exit code; the run goes on.
    bool step() {
        if (world->quitRequested()) return false;
        if (options.headless && frame >= options.frames) return false;
        ++frame;
        float dt = kHeadlessFrame;
        if (!options.headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
            dt = std::min(dt, kLongestFrame);
            last = now;
        }
        platform->pumpEvents(*world);
        if (script) {
            eng::World& w = *world;
            auto pointOf = [&w](const std::string& path) { return screenPointOf(w, path); };
            script->pushDue(w.unscaledTime() + dt, eng::InputQueue::of(w), pointOf);
            if (!script->error().empty()) {
                std::cerr << "velmora: " << options.scriptFile << ": " << script->error() << "\n";
                exitCode = 1;
                return false;
            }
        }
        try {
            world->step(dt);
        } catch (const eng::ContentError& e) {
            reportContent(e.problems());
            exitCode = 1;
            return false;
        }
        eng::http().pump();
        if (script)
            for (const std::string& name : script->takeShots(world->unscaledTime()))
                if (!takeScreenshot(
                        *world, platform->renderDevice(), options,
                        (std::filesystem::path(options.shotsDir) / (name + ".png")).string()))
                    exitCode = 1;
        if (ui) platform->setTextInputActive(ui->wantsTextInput());
#ifdef __EMSCRIPTEN__
        if (platform->textInputActive() != pageKeyboard) {
            pageKeyboard = platform->textInputActive();
            eng::web::showPageKeyboard(pageKeyboard);
        }
#endif
        if (options.headless) {
            const long elapsed = static_cast<long>(std::floor(world->unscaledTime()));
            if (elapsed > clockSeconds)
                eng::LocalClock::advanceFixed(static_cast<int>(elapsed - clockSeconds));
            clockSeconds = std::max(clockSeconds, elapsed);
        }
        return true;
    }

    // The screenshot when asked, Quitting to the listeners while the world still lives, and the
    // saves it sent given time to go out; answers the exit code.
    int finish() {
        eng::backend::SdlRenderDevice& device = platform->renderDevice();
        if (!options.screenshotFile.empty() &&
            !takeScreenshot(*world, device, options, options.screenshotFile))
            exitCode = 1;
        eng::notifyLifecycle(eng::Lifecycle::Quitting);
        eng::http().drain(kDrainSeconds);
        world.reset();
        eng::setAudio(nullptr);
        eng::contentChecks().spriteExists = nullptr;
        return exitCode;
    }
};

}  // namespace

int runApp(const CommandLine& options) {
    if (!options.dataDir.empty()) eng::setDataDirectory(options.dataDir);
    if (!options.language.empty()) eng::setLanguageOverride(options.language);
    // After the data directory: the settings read their file from it.
    if (!options.scriptFile.empty()) accountSettings().signInFromKeptSession = false;
    // Headless, the game clock moves with virtual time only, so a run given the same start and
    // script gives the same farm however fast the machine is.
    if (options.headless) eng::LocalClock::setFixed(options.clock.value_or(eng::LocalClock::now()));
    // The game reads it when the farm starts (game/land/dev_coins.h).
    if (!options.devCoins.empty()) ::setenv("VELMORA_DEV_COINS", options.devCoins.c_str(), 1);
    // ...and the level when the farm's hub starts (game/core/levels/dev_level.h).
    if (!options.devLevel.empty()) ::setenv("VELMORA_DEV_LEVEL", options.devLevel.c_str(), 1);

    std::optional<ScriptPlayer> script;
    if (!options.scriptFile.empty()) {
        ScriptParse parsed = loadInputScript(options.scriptFile);
        if (!parsed.events) {
            std::cerr << "velmora: " << parsed.error << "\n";
            return kUsageExitCode;
        }
        script.emplace(std::move(*parsed.events));
        if (script->hasShots() && options.shotsDir.empty()) {
            std::cerr << "velmora: " << options.scriptFile
                      << " takes shots: --shots DIR says where they go\n";
            return kUsageExitCode;
        }
    }

    eng::registerEngineComponents();
    eng::backend::PlatformOptions platformOptions;
    platformOptions.headless = options.headless || options.checkContent;
    platformOptions.width = options.width;
    platformOptions.height = options.height;
    // The pictures travel with the content: an installed or copied game draws its own.
    const std::filesystem::path contentDir = velmora::gameContentDirectory();
    eng::Log::info("content: " + contentDir.string());
    if (!std::getenv("VELMORA_ART_DIR")) platformOptions.emojiDirectory = contentDir / kEmojiArt;
    std::unique_ptr<eng::backend::SdlPlatform> platform =
        eng::backend::SdlPlatform::create(platformOptions);
    if (!platform) return 1;
    eng::backend::SdlRenderDevice& device = platform->renderDevice();
    device.setPictureDirectory(contentDir / kOwnPictures);
#ifndef __EMSCRIPTEN__
    // The start's pictures, painted once, are read back at the next start.
    if (const std::filesystem::path cache = eng::cacheDirectory(); !cache.empty())
        device.keepPicturesIn(cache / "pictures");
#endif
    eng::contentChecks().spriteExists = [&device](const std::string& name) {
        return device.spriteInfo(name).found;
    };

    openServices(platformOptions.headless);
    registerSounds();

    auto game = std::make_shared<RunningGame>();
    game->options = options;
    game->script = std::move(script);
    game->world = std::make_unique<eng::World>();
    eng::World& world = *game->world;
    installSubsystems(world, device, options.headless);
    // A scripted run says what its taps pressed and clicked, so it can be read back.
    if (auto* ui = world.find<eng::UISystem>(); ui && game->script) ui->logTaps = true;
    eng::TextAudit::of(world).enable(options.checkLayout);
    GameSetup setup;
    try {
        setup = setUpGame(world, options.scene == kDemoScene, options.checkContent);
    } catch (const eng::ContentError& e) {
        setup.contentProblems = e.problems();
    }
    // A content fault stops the game whatever scene was asked for.
    if (options.checkContent) {
        if (!reportContent(setup.contentProblems)) return 1;
        std::cout << "content OK\n";
        return 0;
    }
    if (!reportContent(setup.contentProblems)) return 1;
    const std::string scene = options.scene.empty() ? setup.firstScene : options.scene;
    if (int code = loadFirstScene(world, scene); code != 0) return code;
    game->ui = world.find<eng::UISystem>();
    game->last = SDL_GetPerformanceCounter();
    game->platform = std::move(platform);
#ifdef __EMSCRIPTEN__
    eng::web::runEachAnimationFrame([game] {
        if (game->step()) return true;
        game->finish();
        return false;
    });
#else
    while (game->step()) {
    }
    return game->finish();
#endif
}

}  // namespace velmora::app
