/*
 * Gives each loader test an empty content folder on disk and component types to fill from it. The
 * fixture creates a unique temporary folder, registers the engine's and the test's components, and
 * deletes the folder when the test ends. Tests write JSON files into it and load them; the
 * component types then show what was bound.
 */
#pragma once
// A scratch content directory (its last folder is named "content", as in the repo) and the test
// component types the loader tests bind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/assets.h"
#include "engine/content/component_registry.h"
#include "engine/core/game_object.h"

namespace velmora_test {

struct Crop {
    static constexpr const char* kAssetType = "Crop";
    std::string name;
    int price = 0;
};
// Both keys are required: at() throws when one is missing.
inline void from_json(const nlohmann::json& j, Crop& c) {
    j.at("name").get_to(c.name);
    j.at("price").get_to(c.price);
}

// One field of every kind the loader binds.
struct Everything : eng::ComponentT<Everything> {
    static constexpr const char* kTypeName = "Everything";
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string text;
    eng::Vec2 pivot;
    eng::Vec3 offset;
    eng::Color tint;
    eng::SpriteRef icon;
    eng::SoundRef click;
    eng::Ref<eng::GameObject> target;
    eng::CompRef<Everything> buddy;
    eng::AssetRef<Crop> crop;
    std::vector<int> ids;
    std::vector<float> weights;
    std::vector<std::string> words;
    std::vector<eng::SpriteRef> frames;
    std::vector<eng::SoundRef> sounds;
    std::vector<eng::Ref<eng::GameObject>> items;
    std::vector<eng::CompRef<Everything>> friends;
    // Tells three cases apart: -1 means awake() never ran, 0 that it ran while count still had its
    // default, and another value that count was filled in first.
    int countAtAwake = -1;

    // A member is bound only if it is named here, under the key given, so a new field needs a line
    // as well.
    void fields(eng::FieldVisitor& v) override {
        v("count", count);
        v("speed", speed);
        v("on", on);
        v("text", text);
        v("pivot", pivot);
        v("offset", offset);
        v("tint", tint);
        v("icon", icon);
        v("click", click);
        v("target", target);
        v("buddy", buddy);
        v("crop", crop);
        v("ids", ids);
        v("weights", weights);
        v("words", words);
        v("frames", frames);
        v("sounds", sounds);
        v("items", items);
        v("friends", friends);
    }
    void awake() override { countAtAwake = count; }
};

// Has no fields, for cases where only the component's presence counts.
struct Marker : eng::ComponentT<Marker> {
    static constexpr const char* kTypeName = "Marker";
};

class ContentDir : public ::testing::Test {
  protected:
    ContentDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-content-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, and root_ must be
        // taken from it afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        dir = root_ / "content";
        for (const char* kind : {"scenes", "templates", "catalogues"})
            std::filesystem::create_directories(dir / kind);
        eng::registerEngineComponents();
        eng::ComponentRegistry::add<Everything>();
        eng::ComponentRegistry::add<Marker>();
    }
    ~ContentDir() override {
        // The form with an error code does not throw, which a destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // The path is relative to the content folder. Missing folders are not created, so use the
    // three made above. The stream closes at the end of the statement, so the file is ready to
    // load on return.
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative) << text;
    }

    std::filesystem::path dir;

  private:
    std::filesystem::path root_;
};

}  // namespace velmora_test
