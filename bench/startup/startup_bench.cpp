// Start-up to the first farm frame and the farm's peak memory, each against the bare program
// (bare_start.cpp) measured in the same run. Each run is a fresh process with a fresh data
// folder; the game is pointed at an account server address that refuses at once, so no
// network wait is counted. Wall time is the process's whole life, exit included, for both.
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

#include "bench/support/goals.h"
#include "engine/backend/text_cache.h"

namespace {

constexpr int kRuns = 9;

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

Run runProcess(const std::vector<std::string>& args) {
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
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The game headless in a fresh data folder, for the given number of frames.
Run runGame(int frames) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-start-XXXXXX").string();
    std::string dir = mkdtemp(pattern.data());
    Run run =
        runProcess({VELMORA_APP_EXE, "--headless", "--frames", std::to_string(frames), "--scene",
                    "GamePlay", "--data-dir", dir, "--account-url", "http://127.0.0.1:9"});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return run;
}

}  // namespace

int main() {
    const std::string font = eng::backend::findDejaVuSans(true);
    std::vector<double> game, bare, barePeak;
    for (int i = 0; i < kRuns; ++i) {
        Run g = runGame(1);
        Run b = runProcess({VELMORA_BARE_EXE, font});
        if (!g.ok || !b.ok) {
            std::fprintf(stderr, "start-up run failed (game %d, bare %d)\n", g.ok, b.ok);
            return 1;
        }
        game.push_back(g.seconds);
        bare.push_back(b.seconds);
        barePeak.push_back(b.peakMegabytes);
    }
    // Memory over ten seconds of play: every picture of the farm made, the layer cached.
    Run played = runGame(600);
    if (!played.ok) {
        std::fprintf(stderr, "the game did not run 600 frames\n");
        return 1;
    }
    double g = bench::median(game), b = bench::median(bare);
    std::printf("start-up to the first farm frame: %s (median of %d), bare program %s\n",
                bench::ms(g).c_str(), kRuns, bench::ms(b).c_str());
    std::printf("peak resident: farm %.1f MB after 600 frames, bare program %.1f MB\n",
                played.peakMegabytes, bench::median(barePeak));
    bench::reportGoal("start-up to first farm frame / bare program", g / b, 4.0,
                      "ours " + bench::ms(g) + ", bare " + bench::ms(b));
    char measured[96];
    std::snprintf(measured, sizeof measured, "farm %.1f MB, bare program %.1f MB",
                  played.peakMegabytes, bench::median(barePeak));
    bench::reportGoal("peak memory of the farm, 600 frames (MB)", played.peakMegabytes, 32.0,
                      measured, " MB");
    return 0;
}
