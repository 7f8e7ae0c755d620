/*
 * Checks a store that keeps painted pictures as files in a folder and gives one back only when its
 * file is intact. Two tests use the store alone: they write pictures, damage the files or overrun
 * the size limit, and read again. The last one runs whole render devices on one folder and
 * compares their screenshots. The fixture gives each test its own folder, and the tests free the
 * surfaces that read returns.
 */
#include "engine/backend/picture_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/backend/sdl_platform.h"

namespace eng::backend {
namespace {

namespace fs = std::filesystem;

class PictureStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velmora-pictures-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The folder is not made here, so the store
        // has to create it.
        fs::remove_all(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload does not throw, so a failed clean-up cannot fail the test.
        fs::remove_all(dir_, ec);
    }
    // A small picture whose texels all differ.
    static SDL_Surface* picture(int w, int h, Uint32 seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Rows are reached through pitch because a surface may pad them. For 7x5 and seed 1 the
        // texels run from 2654435761 to 2654435795.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                    seed * 2654435761u + static_cast<Uint32>(y * w + x);
        return s;
    }
    // Compares w * 4 bytes of each row and leaves out the padding, whose content means nothing.
    // Both surfaces must have 32-bit texels.
    static bool sameTexels(SDL_Surface* a, SDL_Surface* b) {
        if (a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            static_cast<std::size_t>(a->w) * 4) != 0)
                return false;
        return true;
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path());
        return out;
    }
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void rewrite(const fs::path& file, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the store reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path dir_;
};

// Whatever is wrong with an entry, it is not handed out, and writing the picture again mends it.
TEST_F(PictureStoreTest, ADamagedEntryIsNeverReadAndIsMendedByTheNextWrite) {
    const std::string key = "shape/coin 7x5 tint ffffff from code by 1";
    struct Damage {
        const char* what;
        std::function<void(const fs::path& entry, std::string& bytes)> apply;
    };
    // An entry is a 32-byte header, the key, then the texels. Offsets 6 and 8 therefore fall in
    // the header, and size - 6 falls in the last texel but one.
    const Damage damages[] = {
        {"cut short", [](const fs::path&, std::string& b) { b.resize(b.size() - 3); }},
        {"one texel changed", [](const fs::path&, std::string& b) { b[b.size() - 6] ^= 0x10; }},
        {"a longer file", [](const fs::path&, std::string& b) { b += "more"; }},
        {"another format", [](const fs::path&, std::string& b) { b[6] = '9'; }},
        {"its size changed", [](const fs::path&, std::string& b) { b[8] = 3; }},
        {"empty", [](const fs::path&, std::string& b) { b.clear(); }},
        {"another key filed under its name",
         [key](const fs::path& entry, std::string& b) {
             // The key is also stored inside the file. Changing its last character from 1 to 2
             // while the file name stays shows that the name alone is not enough for a read.
             const std::size_t at = b.find(key);
             ASSERT_NE(at, std::string::npos) << entry;
             b[at + key.size() - 1] = '2';
         }},
    };
    SDL_Surface* original = picture(7, 5, 1);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // A new store for each kind of damage starts its refused count at zero, so exactly one
        // refusal is expected below.
        PictureStore store(dir_);
        ASSERT_TRUE(store.write(key, original, true));
        const std::vector<fs::path> files = entries();
        ASSERT_EQ(files.size(), 1u);
        std::string bytes = bytesOf(files[0]);
        d.apply(files[0], bytes);
        rewrite(files[0], bytes);
        // Starts as the opposite of what was written, so the later check proves that read set it.
        bool opaque = false;
        EXPECT_EQ(store.read(key, opaque), nullptr);
        EXPECT_EQ(store.refused(), 1u);
        ASSERT_TRUE(store.write(key, original, true));
        SDL_Surface* back = store.read(key, opaque);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(sameTexels(back, original));
        EXPECT_TRUE(opaque);
        SDL_FreeSurface(back);
        fs::remove_all(dir_);
    }
    SDL_FreeSurface(original);
}

TEST_F(PictureStoreTest, TheFolderStaysUnderItsLimitLosingTheOldestEntries) {
    // One entry is 32 + 5 + 1024 = 1061 bytes. The limit of 3182 is one byte short of three
    // entries, so two fit (2122 bytes) and the last two of the four writes remain.
    const std::uintmax_t entry = 32 + 5 + 16 * 16 * 4;  // header, key, texels
    PictureStore store(dir_, entry * 3 - 1);
    SDL_Surface* s = picture(16, 16, 2);
    for (const char* key : {"key-1", "key-2", "key-3", "key-4"}) {
        ASSERT_TRUE(store.write(key, s, false));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // distinct file times
    }
    bool opaque = true;
    std::uintmax_t used = 0;
    for (const fs::path& f : entries()) used += fs::file_size(f);
    EXPECT_LE(used, entry * 3 - 1);
    EXPECT_EQ(entries().size(), 2u);
    for (const char* gone : {"key-1", "key-2"}) EXPECT_EQ(store.read(gone, opaque), nullptr);
    for (const char* kept : {"key-3", "key-4"}) {
        SDL_Surface* back = store.read(kept, opaque);
        ASSERT_NE(back, nullptr) << kept;
        EXPECT_TRUE(sameTexels(back, s));
        EXPECT_FALSE(opaque);
        SDL_FreeSurface(back);
    }
    SDL_FreeSurface(s);
}

// Three starts of a device on one folder: the second draws the first's pictures without
// painting them, the third finds them damaged, paints them again and keeps them anew.
TEST_F(PictureStoreTest, ALaterStartDrawsTheKeptPicturesAndRepaintsDamagedOnes) {
    PlatformOptions o;
    o.headless = true;
    auto platform = SdlPlatform::create(o);  // SDL itself, for the devices below
    ASSERT_NE(platform, nullptr);
    // Each call builds a new device and drops it on return, so only the folder carries pictures
    // from one start to the next. The result is the screenshot's file bytes, so equal strings mean
    // equal frames.
    auto start = [this](const char* shot, std::size_t& readBack) {
        auto device = SdlRenderDevice::headless(160, 100, defaultEmojiDirectory());
        device->keepPicturesIn(dir_);
        device->beginFrame({0, 0, 1, 1});
        device->drawSprite("emoji/1f33d", {4, 4, 60, 60}, 0, {});
        device->drawSprite("shape/button", {70, 10, 80, 30}, 0, {}, true);
        device->drawSprite("shape/coin", {70, 50, 40, 40}, 0, {1, 0.5f, 0.5f, 1});
        device->endFrame();
        readBack = device->picturesReadBack();
        // The screenshot goes beside the folder, not into it, or entries() would count it as a
        // kept picture.
        const fs::path file = dir_.parent_path() / (dir_.filename().string() + shot);
        EXPECT_TRUE(device->saveScreenshot(file.string()));
        std::string bytes = bytesOf(file);
        fs::remove(file);
        return bytes;
    };
    std::size_t readBack = 0;
    const std::string painted = start("-1.png", readBack);
    EXPECT_EQ(readBack, 0u);
    const std::size_t kept = entries().size();
    EXPECT_GE(kept, 3u);
    EXPECT_EQ(start("-2.png", readBack), painted);
    EXPECT_EQ(readBack, kept);
    // entries() has collected the paths before the loop begins, so rewriting files does not
    // disturb a directory walk.
    for (const fs::path& f : entries()) {
        std::string bytes = bytesOf(f);
        bytes.back() ^= 0x01;  // the last texel
        rewrite(f, bytes);
    }
    // The frame is right although nothing could be read back, so the pictures were painted again.
    // The fourth start then reads all of them, which shows that the third replaced the damaged
    // files.
    EXPECT_EQ(start("-3.png", readBack), painted);
    EXPECT_EQ(readBack, 0u);
    EXPECT_EQ(start("-4.png", readBack), painted);
    EXPECT_EQ(readBack, kept);
}

}  // namespace
}  // namespace eng::backend
