/*
 * Keeps compiled object code on disk in a private per-user folder, in two kinds of entry: ".o"
 * files keyed by the printed module, and ".run" files keyed by the source text and its
 * surroundings, which can be looked up before any module exists. Both kinds mix the compiler's and
 * the host's identity into the key and share readEntry and writeEntry. CompiledProgramCache looks
 * its entry up on construction, offers it to LLVM through getObject, and stores a new object when
 * LLVM reports one. Without a usable folder, lookups miss and nothing is stored.
 */
#include "codegen/object_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <llvm/ADT/StringExtras.h>
#include <llvm/Support/MemoryBuffer.h>
#include <llvm/Support/BLAKE3.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/TargetParser/Host.h>

namespace {

// Keys are BLAKE3: a run entry's key covers the whole source before start-up, and
// BLAKE3 hashes it several times faster than SHA-256.
constexpr std::size_t kHashBytes = 32;
// 256 MiB, as an exclusive limit; it bounds the memory readEntry allocates from a file's stated
// size.
constexpr off_t kLargestEntry = 256 << 20;
// Past this many entries the oldest go, down to kKeptEntries.
constexpr std::size_t kMostEntries = 512;
// The gap to kMostEntries makes pruning work in batches, so that a full folder does not cost a
// deletion on every write.
constexpr std::size_t kKeptEntries = 384;

// A folder of ours that no one else may write to (it is not followed if a link).
bool isPrivateFolder(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// An existing path is accepted by mkdir's EEXIST, so the check afterwards decides whether it is a
// folder, ours and closed to other writers.
bool ensurePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return isPrivateFolder(path);
}

// An empty result means no caching. XDG_CACHE_HOME counts only when it is absolute; otherwise HOME
// is used, and its .cache folder is created if absent.
std::string cacheFolder() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.cache";
        if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return "";
    } else {
        return "";
    }
    std::string folder = base + "/ஸெவோ";
    return ensurePrivateFolder(folder) ? folder : "";
}

// This compiler's own executable, as it is on disk now: a rebuilt compiler
// makes other code for the same module.
void hashCompiler(llvm::BLAKE3& hash) {
    struct stat self;
    if (::stat("/proc/self/exe", &self) == 0) {
        // Device, inode, size and modification time stand in for the executable's contents, which
        // would be slow to hash on every run. Equal-width fields leave no padding bytes to disturb
        // the hash.
        const long long fields[] = {static_cast<long long>(self.st_dev), static_cast<long long>(self.st_ino),
                                    static_cast<long long>(self.st_size), static_cast<long long>(self.st_mtim.tv_sec),
                                    static_cast<long long>(self.st_mtim.tv_nsec)};
        hash.update(llvm::ArrayRef<uint8_t>(reinterpret_cast<const uint8_t*>(fields), sizeof fields));
    }
}

void hashHost(llvm::BLAKE3& hash) {
    hash.update(llvm::sys::getHostCPUName());
    std::vector<std::string> features;
    for (const auto& feature : llvm::sys::getHostCPUFeatures())
        if (feature.getValue()) features.push_back(feature.getKey().str());
    // The feature map has no fixed order; without sorting, the same processor could give different
    // keys.
    std::sort(features.begin(), features.end());
    for (const std::string& feature : features) hash.update(feature + ",");
}

// The key covers the module as it is printed at this moment; later changes to it do not count.
std::array<uint8_t, kHashBytes> keyOf(const llvm::Module& module) {
    std::string text;
    llvm::raw_string_ostream out(text);
    module.print(out, nullptr);
    llvm::BLAKE3 hash;
    hash.update(text);
    hashCompiler(hash);
    hashHost(hash);
    return hash.final();
}

// An entry is the key, the object file, then a hash of both: an entry copied
// under another key's name, or damaged, is never taken for this program.
std::array<uint8_t, kHashBytes> entryHash(llvm::ArrayRef<uint8_t> key, llvm::StringRef object) {
    // The key has a fixed length, so the two parts need no separator.
    llvm::BLAKE3 hash;
    hash.update(key);
    hash.update(object);
    return hash.final();
}

// The entry's object when the entry is a regular file of ours, bound to
// `key` and whole. Opened without waiting: a FIFO or device standing at the
// path is refused, not read from.
std::unique_ptr<llvm::MemoryBuffer> readEntry(const std::string& path, const std::array<uint8_t, kHashBytes>& key) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info;
    // Key and hash take 64 bytes, so an entry must have at least 65.
    bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                  info.st_size > static_cast<off_t>(2 * kHashBytes) && info.st_size < kLargestEntry;
    // A refused file gives an empty buffer, which skips the loop but still reaches the close.
    std::vector<char> bytes(usable ? info.st_size : 0);
    std::size_t got = 0;
    // read may return fewer bytes than asked for. Zero before the expected size means the file
    // shrank, and the entry is refused.
    while (usable && got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) usable = false;
        got += n > 0 ? n : 0;
    }
    ::close(fd);
    if (!usable) return nullptr;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (!std::equal(key.begin(), key.end(), data)) return nullptr;
    // In a 1000-byte entry the key is bytes 0 to 31, the object 32 to 967 and the hash 968 to 999.
    llvm::StringRef object(bytes.data() + kHashBytes, bytes.size() - 2 * kHashBytes);
    std::array<uint8_t, kHashBytes> expected = entryHash(key, object);
    if (!std::equal(expected.begin(), expected.end(), data + bytes.size() - kHashBytes)) return nullptr;
    // Copied because the vector is freed on return.
    return llvm::MemoryBuffer::getMemBufferCopy(object, path);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

void pruneOldest(const std::string& folder);

// Written under a name of this process, then renamed into place: a reader
// sees a whole entry or none.
void writeEntry(const std::string& path, const std::array<uint8_t, kHashBytes>& key, llvm::StringRef bytes) {
    // Pruning comes before the new entry is added, so a folder of exactly 512 entries grows to
    // 513, and the next write cuts it to 384 first.
    pruneOldest(path.substr(0, path.rfind('/')));
    // The ".part" ending also keeps pruneOldest from counting or removing a file that is still
    // being written.
    std::string temporary = path + "." + std::to_string(::getpid()) + ".part";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::array<uint8_t, kHashBytes> hash = entryHash(key, bytes);
    bool written = writeAll(fd, reinterpret_cast<const char*>(key.data()), key.size()) &&
                   writeAll(fd, bytes.data(), bytes.size()) &&
                   writeAll(fd, reinterpret_cast<const char*>(hash.data()), hash.size());
    // close comes first in the condition so that it runs even after a failed write; it can itself
    // report a late write error.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) ::unlink(temporary.c_str());
}

void pruneOldest(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code failed;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    for (const auto& entry : fs::directory_iterator(folder, failed)) {
        if (entry.path().extension() != ".o" && entry.path().extension() != ".run") continue;
        entries.emplace_back(entry.last_write_time(failed), entry.path());
    }
    if (entries.size() <= kMostEntries) return;
    std::sort(entries.begin(), entries.end());
    // With 513 entries, indexes 0 to 128 are removed, the 129 oldest, and 384 stay.
    for (std::size_t i = 0; i + kKeptEntries < entries.size(); ++i) fs::remove(entries[i].second, failed);
}

}  // namespace

CompiledProgramCache::CompiledProgramCache(const llvm::Module& module) {
    std::string folder = cacheFolder();
    if (folder.empty()) return;
    key = keyOf(module);
    path = folder + "/" + llvm::toHex(key, true) + ".o";
    stored = readEntry(path, key);
}

// Null tells LLVM to compile the module itself. The module argument is ignored, so an instance
// serves only the module it was constructed with. The caller owns the returned copy, while
// `stored` stays here.
std::unique_ptr<llvm::MemoryBuffer> CompiledProgramCache::getObject(const llvm::Module*) {
    if (!stored) return nullptr;
    objectBytes = stored->getBuffer().str();
    return llvm::MemoryBuffer::getMemBufferCopy(stored->getBuffer(), stored->getBufferIdentifier());
}

// The bytes are kept for the caller even when there is no folder to write to.
void CompiledProgramCache::notifyObjectCompiled(const llvm::Module*, llvm::MemoryBufferRef object) {
    objectBytes = object.getBuffer().str();
    if (path.empty() || stored) return;
    writeEntry(path, key, object.getBuffer());
}

namespace {

void putNumber(std::string& out, uint32_t number) { out.append(reinterpret_cast<const char*>(&number), sizeof number); }

// The length goes first, in the host's byte order: "ab" becomes four bytes holding 2, then the two
// letters.
void putText(std::string& out, std::string_view text) {
    putNumber(out, static_cast<uint32_t>(text.size()));
    out.append(text);
}

// Reads the fields putNumber and putText wrote; any read past the end
// leaves `failed` set.
struct EntryReader {
    // A view into the entry's buffer, which must outlive the reader.
    std::string_view rest;
    bool failed = false;

    std::string_view take(std::size_t size) {
        // Once set, `failed` makes every later take return nothing, so callers can read several
        // fields and check once.
        if (failed || size > rest.size()) {
            failed = true;
            return {};
        }
        std::string_view taken = rest.substr(0, size);
        rest.remove_prefix(size);
        return taken;
    }
    uint32_t number() {
        uint32_t value = 0;
        std::string_view bytes = take(sizeof value);
        if (!failed) std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }
    std::string text() { return std::string(take(number())); }
};

std::string runEntryPath(const CacheKey& key) {
    std::string folder = cacheFolder();
    return folder.empty() ? "" : folder + "/" + llvm::toHex(key, true) + ".run";
}

}  // namespace

CacheKey runEntryKey(const RunInputs& inputs) {
    llvm::BLAKE3 hash;
    // Each field with its length, so that no two sets of fields run together alike.
    for (std::string_view field : {std::string_view("run entry 1"), std::string_view(inputs.workingFolder),
                                   std::string_view(inputs.appDir), std::string_view(inputs.sourcePath),
                                   std::string_view(inputs.sourceRealPath), inputs.sourceText}) {
        // Without lengths, the neighbouring fields "ab", "c" and "a", "bc" would hash alike.
        const uint64_t size = field.size();
        hash.update(llvm::ArrayRef<uint8_t>(reinterpret_cast<const uint8_t*>(&size), sizeof size));
        hash.update(llvm::StringRef(field.data(), field.size()));
    }
    hashCompiler(hash);
    hashHost(hash);
    return hash.final();
}

// Covers the text alone, without compiler or host, unlike the entry keys.
CacheKey textHash(std::string_view text) {
    llvm::BLAKE3 hash;
    hash.update(llvm::StringRef(text.data(), text.size()));
    return hash.final();
}

// The layout is a count, then for each path its text, a found byte, the real path and a fixed-size
// hash. The object comes last and needs no length. loadRunEntry must read the fields in the same
// order.
void storeRunEntry(const CacheKey& key, const RunEntry& entry) {
    const std::string path = runEntryPath(key);
    if (path.empty()) return;
    std::string bytes;
    putNumber(bytes, static_cast<uint32_t>(entry.looked.size()));
    for (const LookedPath& look : entry.looked) {
        putText(bytes, look.path);
        bytes.push_back(look.found ? 1 : 0);
        putText(bytes, look.realPath);
        bytes.append(reinterpret_cast<const char*>(look.textHash.data()), look.textHash.size());
    }
    bytes += entry.object;
    writeEntry(path, key, bytes);
}

// The looked-up paths are returned as they were stored; nothing here compares them with the disk.
std::optional<RunEntry> loadRunEntry(const CacheKey& key) {
    const std::string path = runEntryPath(key);
    if (path.empty()) return std::nullopt;
    std::unique_ptr<llvm::MemoryBuffer> stored = readEntry(path, key);
    if (!stored) return std::nullopt;
    EntryReader reader{std::string_view(stored->getBufferStart(), stored->getBufferSize())};
    RunEntry entry;
    const uint32_t count = reader.number();
    // Testing `failed` ends the loop early when the count promises more than the entry holds.
    for (uint32_t i = 0; i < count && !reader.failed; ++i) {
        LookedPath look;
        look.path = reader.text();
        look.found = reader.take(1) == std::string_view("\1", 1);
        look.realPath = reader.text();
        std::string_view hash = reader.take(look.textHash.size());
        if (!reader.failed) std::memcpy(look.textHash.data(), hash.data(), hash.size());
        entry.looked.push_back(std::move(look));
    }
    if (reader.failed) return std::nullopt;
    entry.object = std::string(reader.rest);
    return entry;
}
