/*
 * Keeps pictures as files in one directory, named by a hash of their key, so that read() can
 * return what an earlier write() stored. read() checks the header, file size, key and pixel hash
 * before handing out a surface. write() first removes the oldest files if the size limit requires
 * it, then moves a complete file into place. used_ holds the directory's total in bytes, found by
 * a scan at the first write that gets as far as making room. programStamp() gives a text that
 * identifies the program and its SDL_image version.
 */
#include "engine/backend/picture_store.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <elf.h>
#include <link.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace eng::backend {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'V', 'M', 'P', 'I', 'C', 'T', '1', '\n'};
constexpr std::uint32_t kLargestSide = 4096;

// An entry: this header, the key's bytes, then width x height ARGB8888 texels row by row.
struct Header {
    char magic[8];
    std::uint32_t width, height;
    std::uint32_t opaque;
    std::uint32_t keyBytes;
    std::uint64_t pixelHash;
};
// The header goes to and from the file as raw bytes, so it must have no padding: 8 + 4 * 4 + 8 =
// 32.
static_assert(sizeof(Header) == 32);

// A read may return fewer bytes than asked for or be interrupted by a signal, so this loops until
// all n have arrived. Reaching the end of the file earlier is a failure.
bool readFully(int fd, void* to, std::size_t n) {
    auto* p = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeFully(int fd, const void* from, std::size_t n) {
    const auto* p = static_cast<const char*>(from);
    while (n > 0) {
        const ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

// Multiplication carries differences only towards higher bits; the shifted xor brings them back
// down for the next step.
std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * 0x100000001b3ull;
    return h ^ (h >> 29);
}

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reported an error (a write that did not land).
    bool close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the same number again, which
        // might by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

}  // namespace

std::uint64_t pictureHash(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Four lanes over 8-byte words, so a picture's checksum costs little next to reading it.
    std::uint64_t lane[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9e3779b97f4a7c15ull,
                             0x7f4a7c159e3779b9ull};
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int j = 0; j < 4; ++j) {
            std::uint64_t word;
            // memcpy lets the data start at any address, with no need for 8-byte alignment.
            std::memcpy(&word, p + i + 8 * j, 8);
            lane[j] = mix(lane[j], word);
        }
    std::uint64_t h = mix(0x9e3779b97f4a7c15ull, n);
    for (std::uint64_t l : lane) h = mix(h, l);
    // The bytes after the last full block of 32 go in singly: 70 bytes make two blocks and leave
    // 6.
    for (; i < n; ++i) h = mix(h, p[i]);
    return h ^ (h >> 33);
}

#ifdef __EMSCRIPTEN__
std::string programStamp() {
    return {};
}  // a page keeps no pictures
#else
namespace {

// The linker's build id of the program (a hash of what it linked), from its notes in memory.
int readBuildId(dl_phdr_info* info, std::size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        // Segment addresses are relative to where the object was loaded, so the load offset is
        // added.
        const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* const end = p + ph.p_memsz;
        while (p + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const char* name = p + sizeof *note;
            // Name and descriptor are each padded to a multiple of 4: a length of 5 takes up 8
            // bytes, while 20 stays 20. The bounds check below must come before either is read.
            const char* desc = name + ((note->n_namesz + 3) & ~3u);
            const char* next = desc + ((note->n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
                for (std::size_t b = 0; b < note->n_descsz; ++b) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[b]));
                    id += hex;
                }
                return 1;
            }
            p = next;
        }
    }
    return 1;  // the first object is the program: nothing after it is asked
}

}  // namespace

std::string programStamp() {
    std::string id;
    dl_iterate_phdr(readBuildId, &id);
    // SDL_image rasterises the SVGs: another version may draw them otherwise.
    const SDL_version* image = IMG_Linked_Version();
    const std::string rasteriser = "image " + std::to_string(image->major) + "." +
                                   std::to_string(image->minor) + "." +
                                   std::to_string(image->patch);
    if (!id.empty()) return "build " + id + " " + rasteriser;
    // Without a build id, the executable's size and modification time tell programs apart. If they
    // cannot be read either, the stamp is empty.
    struct stat self {};
    if (::stat("/proc/self/exe", &self) != 0) return {};
    return "program " + std::to_string(self.st_size) + "-" + std::to_string(self.st_mtim.tv_sec) +
           "." + std::to_string(self.st_mtim.tv_nsec) + " " + rasteriser;
}
#endif

PictureStore::PictureStore(fs::path dir, std::uintmax_t limitBytes)
    : dir_(std::move(dir)), limit_(limitBytes) {}

// The name takes 16 hex digits, 4 characters of extension and the ending zero, 21 of the 24 bytes.
// Different keys can share a hash and thus a file, which is why the full key is stored inside and
// compared by read().
fs::path PictureStore::fileFor(std::string_view key) const {
    char name[24];
    std::snprintf(name, sizeof name, "%016llx.pic",
                  static_cast<unsigned long long>(pictureHash(key.data(), key.size())));
    return dir_ / name;
}

SDL_Surface* PictureStore::read(std::string_view key, bool& opaque) {
    Fd fd(::open(fileFor(key).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return nullptr;  // none kept
    // Counts entries that exist but fail a check. A file that cannot be opened or a surface that
    // cannot be created is not counted.
    auto refuse = [this](SDL_Surface* made) -> SDL_Surface* {
        if (made) SDL_FreeSurface(made);
        ++refused_;
        return nullptr;
    };
    struct stat st {};
    Header h{};
    // Limiting the sides and matching the key length bounds the sizes used below before anything
    // is allocated: 4096 x 4096 texels take 64 MiB.
    if (::fstat(fd.get(), &st) != 0 || !readFully(fd.get(), &h, sizeof h) ||
        std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 || h.height == 0 ||
        h.width > kLargestSide || h.height > kLargestSide || h.keyBytes != key.size())
        return refuse(nullptr);
    const std::size_t rowBytes = std::size_t{h.width} * 4, pixelBytes = rowBytes * h.height;
    // The size must match exactly, so a cut or overlong file is turned away before a surface is
    // made. A 100 x 50 picture with a 20-byte key needs 32 + 20 + 20000 = 20052 bytes.
    if (static_cast<std::uintmax_t>(st.st_size) != sizeof h + h.keyBytes + pixelBytes)
        return refuse(nullptr);
    std::string kept(h.keyBytes, '\0');
    if (!readFully(fd.get(), kept.data(), kept.size()) || kept != key) return refuse(nullptr);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(h.width), static_cast<int>(h.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    std::uint64_t sum = 0;
    // A surface may pad its rows, but the file holds them packed. With no padding the texels are
    // read in place; otherwise they go through a packed buffer, so the hash covers the same bytes
    // either way.
    if (static_cast<std::size_t>(s->pitch) == rowBytes) {
        if (!readFully(fd.get(), pixels, pixelBytes)) return refuse(s);
        sum = pictureHash(pixels, pixelBytes);
    } else {
        std::vector<unsigned char> packed(pixelBytes);
        if (!readFully(fd.get(), packed.data(), pixelBytes)) return refuse(s);
        sum = pictureHash(packed.data(), pixelBytes);
        for (std::uint32_t y = 0; y < h.height; ++y)
            std::memcpy(pixels + static_cast<std::size_t>(y) * s->pitch,
                        packed.data() + y * rowBytes, rowBytes);
    }
    if (sum != h.pixelHash) return refuse(s);
    // opaque is set only on success; after a null result the caller's value is unchanged.
    opaque = h.opaque != 0;
    ++reads_;
    return s;
}

bool PictureStore::write(std::string_view key, SDL_Surface* s, bool opaque) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0 ||
        static_cast<std::uint32_t>(s->w) > kLargestSide ||
        static_cast<std::uint32_t>(s->h) > kLargestSide)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(s->h);
    const std::uintmax_t bytes = sizeof(Header) + key.size() + pixelBytes;
    // Making room for a picture bigger than the whole limit would empty the store and still not
    // fit it.
    if (bytes > limit_) return false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return false;
    makeRoomFor(bytes);
    const auto* pixels = static_cast<const unsigned char*>(s->pixels);
    std::vector<unsigned char> packed;
    if (static_cast<std::size_t>(s->pitch) != rowBytes) {
        packed.resize(pixelBytes);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(packed.data() + static_cast<std::size_t>(y) * rowBytes,
                        pixels + static_cast<std::size_t>(y) * s->pitch, rowBytes);
        pixels = packed.data();
    }
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<std::uint32_t>(s->w);
    h.height = static_cast<std::uint32_t>(s->h);
    h.opaque = opaque ? 1 : 0;
    h.keyBytes = static_cast<std::uint32_t>(key.size());
    h.pixelHash = pictureHash(pixels, pixelBytes);
    // Written aside and renamed: a reader never meets half an entry, and a run that stops
    // midway leaves only a part file that is never read.
    const fs::path file = fileFor(key);
    // The process id keeps two running programs that share the directory from writing to the same
    // part file.
    const fs::path part = file.string() + ".part" + std::to_string(::getpid());
    Fd fd(::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return false;
    const bool written = writeFully(fd.get(), &h, sizeof h) &&
                         writeFully(fd.get(), key.data(), key.size()) &&
                         writeFully(fd.get(), pixels, pixelBytes);
    // close() is tested first so that it runs even after a failed write, before the part file is
    // removed.
    if (!fd.close() || !written) {
        fs::remove(part, ec);
        return false;
    }
    const std::uintmax_t replaced = fs::file_size(file, ec);
    // The rename overwrites an entry of the same name, so its size leaves the total. With 900
    // bytes used, replacing 300 by 400 gives 1000. The min keeps the unsigned total from wrapping
    // below zero.
    if (!ec) used_ -= std::min(used_, replaced);
    fs::rename(part, file, ec);
    if (ec) {
        fs::remove(part, ec);
        return false;
    }
    used_ += bytes;
    return true;
}

void PictureStore::makeRoomFor(std::uintmax_t bytes) {
    std::error_code ec;
    // One scan finds what earlier runs left behind; later calls rely on the running total.
    if (!scanned_) {
        scanned_ = true;
        for (const auto& e : fs::directory_iterator(dir_, ec))
            if (e.is_regular_file(ec)) used_ += e.file_size(ec);
    }
    if (used_ + bytes <= limit_) return;
    std::vector<std::tuple<fs::file_time_type, fs::path, std::uintmax_t>> entries;
    for (const auto& e : fs::directory_iterator(dir_, ec))
        if (e.is_regular_file(ec))
            entries.emplace_back(e.last_write_time(ec), e.path(), e.file_size(ec));
    // Sorts by last write time, oldest first, then by path. read() does not change that time, so
    // age since writing decides, not use. Part files left in the directory are counted and removed
    // in the same way.
    std::sort(entries.begin(), entries.end());
    // Summing the listed files again replaces the running total, which may have drifted if
    // something else changed the directory.
    used_ = 0;
    for (const auto& [when, path, size] : entries) used_ += size;
    for (const auto& [when, path, size] : entries) {
        // With a limit of 1000, 900 used and 300 wanted, removing files of 100 and 150 leaves 650,
        // and 650 + 300 fits, so newer files stay.
        if (used_ + bytes <= limit_) break;
        if (fs::remove(path, ec)) used_ -= std::min(used_, size);
    }
}

}  // namespace eng::backend
