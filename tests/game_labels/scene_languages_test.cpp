// Every fixed label of every scene and template, shown as the player would see it: in Vietnamese
// none is left in English only, in English none shows Vietnamese. Texts that code writes later
// are the code's business (they pick their language through Until::checkLanguage()).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_files.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_label.h"
#include "game/core/dialogs/bilingual_text.h"
#include "game/game_entry.h"
#include "game/shell/language_controll.h"

namespace {

// Words that read the same in both languages (one letter alone is a unit: "5s", "x2").
const std::set<std::string> kNeutralWords = {"Velmora", "exp", "VIP"};

using Shown = std::map<std::string, std::string>;  // "file: object path" -> text

// Shows every label of the tree as it appears once its object is shown: the translators on the
// label's object run in their order, nothing else does.
void showLabels(eng::GameObject& o, const std::string& path, Shown& out) {
    const std::string here = path + "/" + o.name;
    if (auto* label = o.getComponent<eng::UILabel>()) {
        for (const auto& c : o.components())
            if (dynamic_cast<LanguageControll*>(c.get()) || dynamic_cast<BilingualText*>(c.get()))
                c->onEnable();
        out[here] = label->text;
    }
    for (const auto& child : o.children()) showLabels(*child, here, out);
}

// Every scene and every template, built fresh (authored texts) in the language.
Shown everyLabelIn(const std::string& language) {
    eng::setLanguageOverride(language);
    const auto dir = velmora::gameContentDirectory();
    Shown shown;
    for (const auto& scene : eng::sceneNames(dir)) {
        eng::World world;
        for (auto& root : eng::ContentLoader(world, dir).buildScene(scene))
            showLabels(*root, scene + ":", shown);
    }
    for (const auto& id : eng::contentNames(dir, "templates")) {
        eng::World world;
        if (eng::GameObject* root = eng::ContentLoader(world, dir).loadTemplate(id))
            showLabels(*root, "template " + id + ":", shown);
    }
    eng::setLanguageOverride("");
    return shown;
}

// The words of a text: runs of ASCII letters.
std::vector<std::string> asciiWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

bool hasWords(const std::string& text) {
    for (const auto& w : asciiWords(text))
        if (w.size() > 1 && !kNeutralWords.count(w)) return true;
    return false;
}

// Letters with Vietnamese marks: Latin-1 and Latin Extended-A/B (â ê ô đ ơ ư, accented vowels)
// and Latin Extended Additional (ạ ả ấ ... ỹ), as UTF-8 lead bytes.
bool hasVietnameseLetters(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto n = static_cast<unsigned char>(text[i + 1]);
        if (b == 0xC3 || b == 0xC4 || b == 0xC5 || b == 0xC6) return true;
        if (b == 0xE1 && (n == 0xBA || n == 0xBB)) return true;
    }
    return false;
}

struct SceneLanguages : ::testing::Test {
    static void SetUpTestSuite() {
        eng::registerEngineComponents();
        velmora::registerGameComponents();
        eng::Catalogues::loadAll(velmora::gameContentDirectory());
    }
};

TEST_F(SceneLanguages, VietnameseLeavesNoFixedLabelInEnglishOnly) {
    const Shown vi = everyLabelIn("vi");
    const Shown en = everyLabelIn("en");
    ASSERT_EQ(vi.size(), en.size());
    ASSERT_GT(vi.size(), 150u);
    for (const auto& [where, text] : vi) {
        if (!hasWords(text)) continue;
        EXPECT_NE(text, en.at(where)) << where << " shows \"" << text << "\" in both languages";
    }
}

TEST_F(SceneLanguages, EnglishShowsNoVietnamese) {
    for (const auto& [where, text] : everyLabelIn("en")) {
        EXPECT_FALSE(hasVietnameseLetters(text)) << where << " shows \"" << text << "\"";
    }
}

}  // namespace
