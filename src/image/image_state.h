#pragma once
// The one firmware image the workbench holds, and the few values that every tab shares.
// Created once by the main window (or by a vantrix-cli command) and passed by reference;
// nothing keeps a second copy of the image.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace vantrix {

// Type tags of an opened image. An ARM image is tagged "asf" (not "axf"): callers compare
// with these constants exactly.
inline constexpr const char* kTypeBin = "bin";
inline constexpr const char* kTypeArm = "asf";
inline constexpr const char* kTypeOther = "other";

// Where the repeated byte-pattern search stands. SearchPos 0 is the reset state: the next
// search examines indices from SearchPos + 1 upward.
struct SearchState {
    std::int32_t SearchPos = 0;
    std::int32_t FoundPos = 0;
};

// Leaves new elements uninitialised: an image of hundreds of megabytes is read straight into
// fresh pages instead of being zero-filled first, which costs as much as the read itself.
// A buffer of megabytes starts on a 2 MiB boundary, so that the system can back all of it with
// pages of that size, which it clears and maps many times faster (image_file.cpp asks for them).
template <class T> struct UninitializedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UninitializedAllocator<U>; };
    UninitializedAllocator() = default;
    template <class U> UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    static constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;
    T* allocate(std::size_t n) {
        if (n * sizeof(T) < kLargePageBytes)
            return std::allocator<T>::allocate(n);
        return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{kLargePageBytes}));
    }
    void deallocate(T* at, std::size_t n) noexcept {
        if (n * sizeof(T) < kLargePageBytes)
            std::allocator<T>::deallocate(at, n);
        else
            ::operator delete (at, std::align_val_t{kLargePageBytes});
    }
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using ImageBuffer = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

struct ImageState {
    ImageBuffer ImageBytes;   // the whole file, index == file offset
    std::string ImagePath;    // '/'-separated, UTF-8
    std::string ImageType;    // "", "bin", "asf" or "other"
    bool ImageLoaded = false; // true while a "bin" or "asf" image is open

    SearchState search;

    // The image never exceeds 0x7FFFFFFF bytes (opening refuses larger files), so the
    // length always fits the 32-bit offsets that lists and table files carry.
    std::int32_t ImageLength() const { return static_cast<std::int32_t>(ImageBytes.size()); }
};

} // namespace vantrix
