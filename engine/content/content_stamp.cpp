#include "engine/content/content_stamp.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/services/kv_store.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// FNV-1a over 8-byte words, 64 bits: a change detector for our own files, not a defence.
class Fnv {
  public:
    void add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            h_ = (h_ ^ word) * 0x100000001b3ull;
            h_ ^= h_ >> 29;
        }
        for (; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
    }
    void add(const std::string& s) {
        add(s.data(), s.size());
        add("\0", 1);
    }
    void add(std::int64_t v) { add(&v, sizeof v); }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Adds the file's bytes in blocks (each a whole number of words, so the words are the same
// however the reads fall); false when the file cannot be read.
bool addBytes(Fnv& h, const std::string& file, std::vector<char>& block) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    std::size_t total = 0;
    for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), in)) > 0;) {
        h.add(block.data(), n);
        total += n;
    }
    const bool ok = !std::ferror(in);
    std::fclose(in);
    h.add(static_cast<std::int64_t>(total));
    return ok;
}

// Lists what the fingerprint reads under dir: every file outside the picture packages
// (node_modules), and the packages' folders, whose times change when a picture comes or goes.
// A linked folder is named but not entered. False when something cannot be listed.
bool listContent(const std::string& dir, bool inPackages, std::vector<std::string>& files,
                 std::vector<std::string>& packageDirs) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    bool ok = true;
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        std::string path = dir + "/" + name;
        bool isDir = e->d_type == DT_DIR, linked = e->d_type == DT_LNK;
        if (e->d_type == DT_UNKNOWN || linked) {
            struct stat st {};
            if (e->d_type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0)
                linked = S_ISLNK(st.st_mode);
            if (::stat(path.c_str(), &st) != 0) {
                ok = false;
                break;
            }
            isDir = S_ISDIR(st.st_mode);
        }
        const bool packages = inPackages || std::strcmp(name, "node_modules") == 0;
        if (isDir) {
            if (packages) packageDirs.push_back(path);
            if (!linked && !listContent(path, packages, files, packageDirs)) {
                ok = false;
                break;
            }
        } else if (!packages) {
            files.push_back(std::move(path));
        }
    }
    ::closedir(d);
    return ok;
}

std::int64_t modified(const std::string& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

fs::path stampFile(const std::string& slot) {
    const fs::path dir = cacheDirectory();
    if (dir.empty() || slot.empty()) return {};
    std::error_code ec;
    fs::create_directories(dir / "content-checked", ec);
    return ec ? fs::path{} : dir / "content-checked" / slot;
}

}  // namespace

ContentFingerprint contentFingerprint(const fs::path& contentDir) {
    Fnv slot;
    slot.add(fs::absolute(contentDir).lexically_normal().generic_string());
    std::error_code ec;
    slot.add(fs::read_symlink("/proc/self/exe", ec).generic_string());
    ContentFingerprint out{hex(slot.value()), {}};
    Fnv h;
    h.add(out.slot);
    // The program: another build may check differently.
    struct stat self {};
    if (::stat("/proc/self/exe", &self) == 0) {
        h.add(static_cast<std::int64_t>(self.st_size));
        h.add(static_cast<std::int64_t>(self.st_mtim.tv_sec) * 1000000000 + self.st_mtim.tv_nsec);
    }
    std::vector<std::string> files, packageDirs;
    // Unreadable: no fingerprint, so the check runs.
    if (!listContent(fs::absolute(contentDir).lexically_normal().string(), false, files,
                     packageDirs))
        return out;
    std::sort(files.begin(), files.end());
    std::sort(packageDirs.begin(), packageDirs.end());
    std::vector<char> block(1 << 16);
    for (const std::string& f : files) {
        h.add(f);
        if (!addBytes(h, f, block)) return out;
    }
    for (const std::string& d : packageDirs) {
        h.add(d);
        h.add(modified(d));
    }
    out.value = hex(h.value());
    return out;
}

bool contentCheckedClean(const ContentFingerprint& fingerprint) {
    if (fingerprint.value.empty()) return false;
    const fs::path file = stampFile(fingerprint.slot);
    if (file.empty()) return false;
    std::ifstream in(file);
    std::string kept;
    return std::getline(in, kept) && kept == fingerprint.value;
}

void rememberContentCheckedClean(const ContentFingerprint& fingerprint) {
    const fs::path file = stampFile(fingerprint.slot);
    if (fingerprint.value.empty() || file.empty()) return;
    // Written aside and renamed, so a reader never sees half a fingerprint.
    const fs::path part = file.string() + ".part" + std::to_string(::getpid());
    {
        std::ofstream out(part, std::ios::trunc);
        out << fingerprint.value << "\n";
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) fs::remove(part, ec);
}

}  // namespace eng
