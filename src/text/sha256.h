#pragma once
// SHA-256 (FIPS 180-4) of bytes, fed in pieces of any size. A change set names the image it
// was made from by its digest; images run to hundreds of megabytes, so where the processor
// has the SHA extensions they do the rounds, and the plain form serves everywhere else. Both
// forms give the same digest; a test compares them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantrix {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    enum class Rounds {
        Fastest, // the SHA extensions when the processor has them, else Plain
        Plain,   // portable C++ only
    };

    explicit Sha256(Rounds rounds = Rounds::Fastest);

    void update(std::span<const std::uint8_t> bytes);
    void update(std::string_view text);
    // The digest of everything fed so far; the hasher starts over afterwards.
    Sha256Digest finish();

    // True when Fastest uses the SHA extensions on this processor.
    static bool HasShaExtensions();

private:
    void blocks(const std::uint8_t* data, std::size_t count);
    void reset();

    bool extensions_ = false;
    std::array<std::uint32_t, 8> state_{};
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingBytes_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// The digest of bytes in one call.
Sha256Digest Sha256Of(std::span<const std::uint8_t> bytes);

// 64 lower-case hex digits, as sha256sum prints it.
std::string DigestHex(const Sha256Digest& digest);

} // namespace vantrix
