// Start-up to the first farm frame and the farm's peak memory, each against floors measured in
// the same run: the bare program (bare_start.cpp: SDL, image and ttf, one line of text) and the
// picture floor (start_floor.cpp: the game's libraries and its first frame's pictures, replayed
// from the draw list the first farm frame leaves here, without the runtime or the content).
// Each run is a fresh process. The goals time the player's usual start: the data folder and the
// cache folder (checked content's fingerprint, the start's pictures) an earlier start left; the
// first start, on empty folders, is timed beside it. The game is pointed at an account server
// address that refuses at once, so no network wait is counted. Wall time is the process's whole
// life, exit included, for all three. The runs are paired (game, bare, floor in turn) and the
// ratios are medians of the pairs.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sound_bank.h"
#include "bench/startup/draw_list.h"
#include "bench/support/goals.h"
#include "engine/backend/sdl_render_device.h"
#include "engine/backend/text_cache.h"
#include "engine/content/component_registry.h"
#include "engine/content/runtime.h"
#include "engine/core/world.h"
#include "engine/render/renderer2d.h"
#include "engine/services/kv_store.h"
#include "game/game_entry.h"

namespace {

constexpr int kRuns = 9;

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

// The peak resident size counts two kinds of pages: the process's own (heap, pictures, stacks:
// anonymous) and those of the program and library files it has touched (shared with every
// other process using them, and mapped by the kernel in runs around each page touched). A run
// sampled every few milliseconds splits its highest sample into the two.
struct ResidentSplit {
    double peak = 0, own = 0, files = 0;  // MB, at the highest sample
};

void sampleResident(pid_t pid, ResidentSplit& split) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return;
    char line[256];
    long total = 0, anon = 0, file = 0;
    while (std::fgets(line, sizeof line, f)) {
        std::sscanf(line, "VmRSS: %ld", &total);
        std::sscanf(line, "RssAnon: %ld", &anon);
        std::sscanf(line, "RssFile: %ld", &file);
    }
    std::fclose(f);
    if (total / 1024.0 > split.peak) split = {total / 1024.0, anon / 1024.0, file / 1024.0};
}

Run runProcess(const std::vector<std::string>& args, ResidentSplit* split = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (pid < 0) return run;
    pid_t ended = 0;
    while (split && (ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
        sampleResident(pid, *split);
        usleep(2000);
    }
    if (!split) ended = wait4(pid, &status, 0, &usage);
    if (ended != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// A fresh folder under the temporary one; removed with the object.
struct Folder {
    std::string path;
    explicit Folder(const char* name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

// The game headless on these data and cache folders, for the given number of frames.
Run runGame(int frames, const Folder& data, const Folder& cache, ResidentSplit* split = nullptr) {
    ::setenv("VELMORA_CACHE_DIR", cache.path.c_str(), 1);
    return runProcess({VELMORA_APP_EXE, "--headless", "--frames", std::to_string(frames), "--scene",
                       "GamePlay", "--data-dir", data.path, "--account-url", "http://127.0.0.1:9"},
                      split);
}

// A start on empty data and cache folders: the content checked, every picture painted.
Run runFirstStart() {
    Folder data("velmora-start-data"), cache("velmora-start-cache");
    return runGame(1, data, cache);
}

// The game's first farm frame in this process, as the game draws it, into a draw list file.
bool recordFirstFrame(const std::string& file) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    eng::registerEngineComponents();
    velmora::app::registerSounds();
    eng::setPrefs(eng::makeMemoryStore());
    auto device = eng::backend::SdlRenderDevice::headless(
        1280, 720, VELMORA_SOURCE_DIR "/content/art/node_modules/@twemoji/svg");
    bench::RecordingDevice recorder(*device);
    std::vector<bench::DrawCall> calls;
    {
        eng::World world;
        eng::installRuntime(world);
        world.install<eng::Renderer2D>(&recorder).clearColor = {0.49f, 0.77f, 0.31f, 1};
        if (!velmora::registerGame(world).contentProblems.empty()) return false;
        world.loadSceneNow("GamePlay");
        world.step(1.0f / 60);
        calls = recorder.calls;
    }
    eng::setPrefs(nullptr);
    return !calls.empty() && bench::writeDrawList(file, calls);
}

std::vector<double> ratios(const std::vector<double>& over, const std::vector<double>& under) {
    std::vector<double> out;
    for (std::size_t i = 0; i < over.size() && i < under.size(); ++i)
        out.push_back(over[i] / under[i]);
    return out;
}

}  // namespace

int main() {
    const std::string font = eng::backend::findDejaVuSans(true);
    const std::string drawList = (std::filesystem::temp_directory_path() /
                                  ("velmora-first-frame-" + std::to_string(::getpid()) + ".tsv"))
                                     .string();
    if (!recordFirstFrame(drawList)) {
        std::fprintf(stderr, "the first farm frame could not be recorded\n");
        return 1;
    }
    std::vector<double> first;
    for (int i = 0; i < 3; ++i) first.push_back(runFirstStart().seconds);
    // The player's usual start: the folders an earlier start left.
    Folder data("velmora-start-data"), cache("velmora-start-cache");
    if (!runGame(1, data, cache).ok) {
        std::fprintf(stderr, "the first start failed\n");
        return 1;
    }
    std::vector<double> game, bare, floor, barePeak;
    for (int i = 0; i < kRuns; ++i) {
        Run g = runGame(1, data, cache);
        Run b = runProcess({VELMORA_BARE_EXE, font});
        Run f = runProcess({VELMORA_FLOOR_EXE, drawList});
        if (!g.ok || !b.ok || !f.ok) {
            std::fprintf(stderr, "start-up run failed (game %d, bare %d, floor %d)\n", g.ok, b.ok,
                         f.ok);
            return 1;
        }
        game.push_back(g.seconds);
        bare.push_back(b.seconds);
        floor.push_back(f.seconds);
        barePeak.push_back(b.peakMegabytes);
    }
    std::filesystem::remove(drawList);
    // Memory over ten seconds of play: every picture of the farm made, the layer cached.
    ResidentSplit split;
    Run played = runGame(600, data, cache, &split);
    if (!played.ok) {
        std::fprintf(stderr, "the game did not run 600 frames\n");
        return 1;
    }
    double g = bench::median(game), b = bench::median(bare), f = bench::median(floor);
    const double f1 = bench::median(first);
    std::printf(
        "start-up to the first farm frame: %s (median of %d; the first start %s), bare program "
        "%s, picture floor %s\n",
        bench::ms(g).c_str(), kRuns, bench::ms(f1).c_str(), bench::ms(b).c_str(),
        bench::ms(f).c_str());
    std::printf("peak resident: farm %.1f MB after 600 frames, bare program %.1f MB\n",
                played.peakMegabytes, bench::median(barePeak));
    std::printf("  highest sample %.1f MB: own pages %.1f MB, program and library files %.1f MB\n",
                split.peak, split.own, split.files);
    const std::vector<double> overBare = ratios(game, bare), overFloor = ratios(game, floor);
    bench::reportGoal(
        "start-up to first farm frame / bare program", bench::median(overBare), 3.0,
        "ours " + bench::ms(g) + " (first start " + bench::ms(f1) + "), bare " + bench::ms(b), "x",
        overBare);
    bench::reportGoal("start-up / same libraries + first-frame pictures", bench::median(overFloor),
                      3.0, "ours " + bench::ms(g) + ", picture floor " + bench::ms(f), "x",
                      overFloor);
    char measured[96];
    std::snprintf(measured, sizeof measured, "farm %.1f MB, bare program %.1f MB",
                  played.peakMegabytes, bench::median(barePeak));
    bench::reportGoal("peak memory of the farm, 600 frames (MB)", played.peakMegabytes, 32.0,
                      measured, " MB");
    return 0;
}
