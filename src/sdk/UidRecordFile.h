#pragma once
// The three layers of the SDK's record files ("/identifier.uid", "/statsInfo.uid"): one
// length-prefixed string (the byte length as an unsigned LEB128 number, 7 bits per byte, low
// bits first, the high bit set on every byte but the last), holding standard padded Base64 of
// the record's compact JSON.
//
// Files are written whole through a temporary file and a rename, so a crash never leaves half
// a record. A damaged file (a prefix of more than 5 bytes or longer than the file, bad Base64)
// reads as absent with the reason, and no read allocates more than the file's size, itself
// bounded.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/files/AtomicFile.h"

namespace bc::UidRecordFile {

// Records are a few dozen bytes; anything beyond this is not one of them.
inline constexpr std::size_t MaxFileBytes = 64 * 1024;

std::string EncodeBase64(const std::string& bytes);
// Null for anything but standard padded Base64.
std::optional<std::string> DecodeBase64(const std::string& text);

// The file's bytes for `json`.
std::string Encode(const std::string& json);
// The JSON text inside `bytes`, or null with `problem` set.
std::optional<std::string> Decode(const std::string& bytes, std::string& problem);

enum class ReadStatus { Ok, Missing, Damaged };
// The JSON text of the file at `path`; `problem` says what is wrong with a damaged one.
ReadStatus Read(const std::string& path, std::string& json, std::string& problem);
bool Write(const std::string& path, const std::string& json, bool readOnly, std::string& error,
           AtomicFile::Durability durability = AtomicFile::Durability::Synced);

}  // namespace bc::UidRecordFile
