/*
 * Makes and parses temporary file names, and keeps the paths of files under way in a fixed table.
 * TemporaryFileOwner accepts only the form TemporaryFileName builds, so the two must change
 * together. Claiming a slot takes a lock; releasing and visiting rely on its atomic flag alone.
 */
#include "files/temporary_files.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <mutex>
#include <random>
#include <set>

namespace vantrix {
namespace {

constexpr std::string_view kPrefix = ".vantrix-";
constexpr std::string_view kSuffix = ".tmp";

// What a signal handler may read: fixed buffers, published by an atomic flag.
struct Slot {
    std::atomic<bool> used{false};
    std::array<char, 4096> path{};
};
std::array<Slot, 32> slots;

std::string RandomLetters(std::size_t n) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread needs no lock. Names can still repeat, so the file must be created
    // exclusively.
    static thread_local std::minstd_rand generator{std::random_device{}()};
    std::string letters(n, 'x');
    for (char& c : letters) {
        // sizeof counts the terminating zero: 37 - 1 leaves 36 characters to pick from.
        c = kLetters[generator() % (sizeof kLetters - 1)];
    }
    return letters;
}

} // namespace

std::string TemporaryFileName() {
    return std::string(kPrefix) + std::to_string(CurrentProcessId()) + "-" + RandomLetters(8) +
           std::string(kSuffix);
}

long TemporaryFileOwner(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return 0;
    }
    name.remove_prefix(kPrefix.size());
    const std::size_t dash = name.find('-');
    // With the prefix gone, "123-abcdefgh.tmp" has its dash at 3 and must be 3 + 1 + 8 + 4 = 16
    // long.
    if (dash == std::string_view::npos || name.size() != dash + 1 + 8 + kSuffix.size()) {
        return 0;
    }
    long pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    return error == std::errc() && end == name.data() + dash && pid > 0 ? pid : 0;
}

bool FirstSweepOf(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    const std::lock_guard lock(mutex);
    // Folders are compared as text, so two spellings of one folder are each swept.
    return swept.insert(folder).second;
}

int RegisterTemporaryFile(const std::string& path) {
    // The terminating zero needs a byte too, so 4095 is the longest path kept.
    if (path.size() >= Slot{}.path.size()) {
        return -1;
    }
    // Claiming is serialised; the handler only reads slots whose flag says they are whole.
    static std::mutex claim;
    const std::lock_guard lock(claim);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (!slot.used.load(std::memory_order_acquire)) {
            std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
            // Set after the copy: whoever sees the flag with acquire also sees the whole path.
            slot.used.store(true, std::memory_order_release);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void UnregisterTemporaryFile(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots.size()) {
        slots[static_cast<std::size_t>(slot)].used.store(false, std::memory_order_release);
    }
}

void ForEachRegisteredTemporaryFile(void (*visit)(const char* path)) {
    for (Slot& slot : slots) {
        if (slot.used.load(std::memory_order_acquire)) {
            visit(slot.path.data());
        }
    }
}

} // namespace vantrix
