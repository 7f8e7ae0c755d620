#pragma once
// Pictures painted or rasterised in an earlier run, kept as raw pixels in a folder (the cache
// folder's "pictures"), so a start draws its first frames without painting them again.
// An entry is filed under a hash of its key: the sprite, its size, mirroring and tint, and what
// it was made from (an SVG file's bytes, the program for a painted shape). Each entry repeats its
// key and a checksum of its pixels; one that does not match in every respect (cut short,
// damaged, another key under the same name) is reported as absent, so the caller makes the
// picture again and the entry is rewritten: a damaged entry is never drawn. The folder is kept
// under a size limit, the entries written longest ago going first.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::backend {

class PictureStore {
  public:
    static constexpr std::uintmax_t kDefaultLimit = 64u << 20;

    explicit PictureStore(std::filesystem::path dir, std::uintmax_t limitBytes = kDefaultLimit);

    // The kept picture of this key as a new ARGB8888 surface (the caller frees it), and whether
    // it is opaque through; null when none is kept or the kept one does not hold up.
    SDL_Surface* read(std::string_view key, bool& opaque);
    // Keeps an ARGB8888 surface under the key; false when it could not be written.
    bool write(std::string_view key, SDL_Surface* surface, bool opaque);

    const std::filesystem::path& directory() const { return dir_; }
    std::size_t reads() const { return reads_; }
    std::size_t refused() const { return refused_; }  // entries found but not trusted

  private:
    std::filesystem::path fileFor(std::string_view key) const;
    void makeRoomFor(std::uintmax_t bytes);

    std::filesystem::path dir_;
    std::uintmax_t limit_;
    bool scanned_ = false;
    std::uintmax_t used_ = 0;  // bytes in the folder, once scanned
    std::size_t reads_ = 0, refused_ = 0;
};

// What identifies the running program's build (the linker's build id, else its size and time)
// and the SVG rasteriser's version: pictures are kept per build, since another may paint them
// differently. Empty when neither can be told.
std::string programStamp();
// A 64-bit hash of bytes for keys and checksums (a change detector, not a defence).
std::uint64_t pictureHash(const void* data, std::size_t n);

}  // namespace eng::backend
