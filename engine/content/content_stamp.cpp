#include "engine/content/content_stamp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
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

std::int64_t modified(const fs::path& p) {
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
    std::vector<fs::path> files, packageDirs;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        const bool inPackages = p.generic_string().find("/node_modules") != std::string::npos;
        if (it->is_directory(ec)) {
            if (inPackages) packageDirs.push_back(p);
        } else if (!inPackages) {
            files.push_back(p);
        }
    }
    if (ec) return out;  // unreadable: no fingerprint, so the check runs
    std::sort(files.begin(), files.end());
    std::sort(packageDirs.begin(), packageDirs.end());
    std::string bytes;
    for (const fs::path& f : files) {
        h.add(f.generic_string());
        std::ifstream in(f, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return out;
        h.add(bytes);
    }
    for (const fs::path& d : packageDirs) {
        h.add(d.generic_string());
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
