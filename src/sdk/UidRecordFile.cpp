/*
 * Turns a record's JSON into file bytes and back: Encode makes Base64 text and puts its length in
 * front, and Decode takes the two layers off in reverse order, naming the first problem it meets.
 * Read and Write add the file access through AtomicFile. The length counts Base64 characters, not
 * JSON bytes.
 */
#include "sdk/UidRecordFile.h"

#include <array>
#include <cstdint>

#include "engine/files/AtomicFile.h"

namespace bc::UidRecordFile {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of Alphabet, so 'b' gives 27. Anything else gives -1, '=' included, which the
// decoder handles before calling this.
int Sextet(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64(const std::string& bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for input shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise spread its
        // sign over the higher bits. "Man" becomes 0x4D616E, cut into 19, 22, 5 and 46, which is
        // "TWFu".
        const std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16 | static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += Alphabet[v >> 6 & 63];
        out += Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the missing ones count as zero bits: "M" gives "TQ==" and
        // "Ma" gives "TWE=".
        std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += rest == 2 ? Alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64(const std::string& text)
{
    // Empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::array<int, 4> s{};
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding is accepted only as the third or fourth character of the last group;
            // elsewhere '=' reaches Sextet and is refused.
            if (c == '=' && last && k >= 2) {
                ++padding;
                s[static_cast<std::size_t>(k)] = 0;
                continue;
            }
            if (padding > 0) return std::nullopt;  // data after padding
            s[static_cast<std::size_t>(k)] = Sextet(c);
            if (s[static_cast<std::size_t>(k)] < 0) return std::nullopt;
        }
        const std::uint32_t v = static_cast<std::uint32_t>(s[0] << 18 | s[1] << 12 | s[2] << 6 | s[3]);
        out += static_cast<char>(v >> 16 & 0xff);
        // Each '=' stands for one byte less: "TQ==" has two, so only the top byte, 'M', is kept.
        if (padding < 2) out += static_cast<char>(v >> 8 & 0xff);
        if (padding < 1) out += static_cast<char>(v & 0xff);
    }
    return out;
}

std::string Encode(const std::string& json)
{
    const std::string text = EncodeBase64(json);
    std::string out;
    std::uint64_t length = text.size();
    do {
        // Length 300 gives 0xAC (its low 7 bits, 44, plus the continuation bit) and then 0x02. The
        // loop tests at its end, so a length of 0 still writes one byte.
        std::uint8_t byte = length & 0x7f;
        length >>= 7;
        if (length) byte |= 0x80;
        out += static_cast<char>(byte);
    } while (length);
    return out + text;
}

std::optional<std::string> Decode(const std::string& bytes, std::string& problem)
{
    // A 32-bit length takes at most 5 bytes, the last of them holding 4 bits.
    std::uint64_t length = 0;
    std::size_t at = 0;
    for (int shift = 0;; shift += 7) {
        // Comes before the read, so an empty file or a prefix cut short is reported instead of
        // read past its end.
        if (at >= bytes.size()) {
            problem = "the length prefix runs past the end of the file";
            return std::nullopt;
        }
        if (at == 5) {
            problem = "the length prefix is longer than 5 bytes";
            return std::nullopt;
        }
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        length |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
    }
    // Five bytes carry up to 35 bits, which fit the 64-bit sum but can exceed this limit.
    if (length > INT32_MAX) {
        problem = "the length prefix is out of range";
        return std::nullopt;
    }
    // at is never beyond the size here, so the subtraction cannot wrap. Without the check substr
    // would quietly return a shorter text. Bytes after the text are ignored.
    if (length > bytes.size() - at) {
        problem = "the length prefix says " + std::to_string(length) + " bytes but the file holds " +
                  std::to_string(bytes.size() - at);
        return std::nullopt;
    }
    std::optional<std::string> json = DecodeBase64(bytes.substr(at, static_cast<std::size_t>(length)));
    if (!json) problem = "the text is not Base64";
    return json;
}

ReadStatus Read(const std::string& path, std::string& json, std::string& problem)
{
    std::string bytes;
    // A missing file is not damage and leaves problem untouched; json is assigned only when the
    // result is Ok.
    switch (AtomicFile::Read(path, MaxFileBytes, bytes)) {
    case AtomicFile::ReadResult::Ok: break;
    case AtomicFile::ReadResult::Missing: return ReadStatus::Missing;
    case AtomicFile::ReadResult::TooLarge: problem = "larger than any record"; return ReadStatus::Damaged;
    case AtomicFile::ReadResult::Unreadable: problem = "cannot be read"; return ReadStatus::Damaged;
    }
    std::optional<std::string> text = Decode(bytes, problem);
    if (!text) return ReadStatus::Damaged;
    json = std::move(*text);
    return ReadStatus::Ok;
}

bool Write(const std::string& path, const std::string& json, bool readOnly, std::string& error,
           AtomicFile::Durability durability)
{
    return AtomicFile::Write(path, Encode(json), error, readOnly, durability);
}

}  // namespace bc::UidRecordFile
