#include "text/sha256.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vantrix {
namespace {

std::string HexOf(std::string_view text, Sha256::Rounds rounds) {
    Sha256 hasher(rounds);
    hasher.update(text);
    return DigestHex(hasher.finish());
}

// The vectors of FIPS 180-4's examples and the NIST test suite; the lengths around 55, 56
// and 64 bytes are where the padding takes one block or two.
TEST(Sha256, KnownVectorsInBothForms) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnop"
         "qrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(HexOf(c.text, Sha256::Rounds::Plain), c.digest);
        EXPECT_EQ(HexOf(c.text, Sha256::Rounds::Fastest), c.digest);
    }
}

// Fed in pieces of every size, the digest is that of the whole: the bytes held over between
// two calls are the place for a fault.
TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(5000);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    const Sha256Digest whole = Sha256Of(bytes);
    for (const Sha256::Rounds rounds : {Sha256::Rounds::Plain, Sha256::Rounds::Fastest}) {
        for (std::size_t piece : {1u, 3u, 63u, 64u, 65u, 127u, 1000u}) {
            Sha256 hasher(rounds);
            for (std::size_t at = 0; at < bytes.size(); at += piece)
                hasher.update(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
            EXPECT_EQ(hasher.finish(), whole) << "pieces of " << piece;
        }
    }
    // finish() starts over.
    Sha256 hasher;
    hasher.update(std::string_view("xyz"));
    hasher.finish();
    EXPECT_EQ(DigestHex(hasher.finish()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

} // namespace
} // namespace vantrix
