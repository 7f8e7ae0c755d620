// Load and validation time of a generated scene of about 200 objects with references, a template
// and an animator per panel.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"

namespace {

// fields() hands each member to the visitor under the key that the generated JSON uses, so a
// renamed key must change in both the scene text and here. A component in the scene names this
// type through kTypeName.
struct Slot : eng::ComponentT<Slot> {
    static constexpr const char* kTypeName = "Slot";
    int id = 0;
    float speed = 0;
    eng::Color tint;
    eng::SpriteRef icon;
    eng::Ref<eng::GameObject> next;
    eng::Ref<eng::GameObject> popup;
    std::vector<int> prices;
    void fields(eng::FieldVisitor& v) override {
        v("id", id);
        v("speed", speed);
        v("tint", tint);
        v("icon", icon);
        v("next", next);
        v("popup", popup);
        v("prices", prices);
    }
};

class GeneratedContent {
  public:
    // Writes the template and the scene, then registers the component types. The registration has
    // to come before the first load, because the scene names Animator and Slot by their type
    // strings.
    GeneratedContent() {
        // mkdtemp writes the unique ending over the six X characters in place, so it needs a
        // writable string, and root_ may be taken from it only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        dir = root_ / "content";
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        std::ofstream(dir / "templates" / "objText.json")
            << R"({"name": "Text", "children": [{"name": "Canvas", "children": [{"name": "Label"}]}],
                  "components": [{"type": "Slot", "next": "Text/Canvas/Label"}]})";
        std::ofstream(dir / "scenes" / "Farm.json") << scene();
        eng::registerEngineComponents();
        eng::ComponentRegistry::add<Slot>();
    }
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // program from inside a destructor.
    ~GeneratedContent() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::filesystem::path dir;

  private:
    // 10 panels × (1 panel + 19 plots) = 200 objects; each plot refers to the next plot.
    static std::string scene() {
        std::string s = R"({"objects": [)";
        for (int p = 0; p < 10; ++p) {
            std::string panel = "Panel" + std::to_string(p);
            if (p) s += ",";
            s += R"({"name": ")" + panel + R"(", "position": [1, 2],
              "components": [{"type": "Animator", "states": [{"name": "shown"},
                {"name": "hidden", "offset": [0, -3]}], "transitions": [
                {"to": "hidden", "bool": "hiden"}, {"to": "shown", "bool": "hiden", "value": false}]}],
              "children": [)";
            for (int i = 0; i < 19; ++i) {
                if (i) s += ",";
                // The modulo closes the ring inside a panel: plot 3 refers to Plot4, and plot 18
                // gives 19 % 19 = 0, so it refers back to Plot0. The other references point at an
                // object that stands later in the file.
                std::string next = panel + "/Plot" + std::to_string((i + 1) % 19);
                s += R"({"name": "Plot)" + std::to_string(i) + R"(", "tag": "odat",
                  "position": [)" +
                     std::to_string(i) + R"(, 0, 0], "components": [{"type": "Slot",
                  "id": )" +
                     std::to_string(i) + R"(, "speed": 1.5, "tint": "#FF1717",
                  "icon": "plot", "next": ")" +
                     next + R"(", "popup": {"template": "objText"},
                  "prices": [1, 2, 3]}]})";
            }
            s += "]}";
        }
        return s + "]}";
    }
    std::filesystem::path root_;
};

// Built on the first call and shared by both benchmarks; its destructor removes the directory when
// the program ends.
GeneratedContent& content() {
    static GeneratedContent c;
    return c;
}

// Each pass gets its own world, so objects do not pile up from one load to the next; tearing the
// world down is part of the measured time.
void BM_LoadScene200(benchmark::State& state) {
    for (auto _ : state) {
        eng::World world;
        auto roots = eng::ContentLoader(world, content().dir).loadScene("Farm");
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_LoadScene200)->Unit(benchmark::kMillisecond);

void BM_ValidateAllContent(benchmark::State& state) {
    for (auto _ : state) {
        auto problems = eng::validateAllContent(content().dir);
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
        benchmark::DoNotOptimize(problems.data());
    }
}
BENCHMARK(BM_ValidateAllContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
