#pragma once
// Small files that must never be seen half written: the whole content goes to a temporary file
// beside the target, is flushed to the disk and then renamed over the target, so a crash or a
// kill at any moment leaves either the old file or the new one. Reads are bounded, so a file
// that grew by damage cannot make the reader allocate without limit.
#include <cstddef>
#include <string>

namespace bc::AtomicFile {

// Synced waits until the file and the rename are on the disk, so they survive a power cut: for
// a record written once. AtomicOnly skips those waits (tens to hundreds of milliseconds on a busy
// disk, which a frame cannot spare) and still never leaves half a file after a crash or a kill:
// for a record rewritten as the game goes, where a power cut may at worst keep the old one.
enum class Durability { Synced, AtomicOnly };

// False with a message when the folder cannot take the file. `readOnly` marks the result
// read-only (owner, group and others may read it), after the rename.
bool Write(const std::string& path, const std::string& bytes, std::string& error, bool readOnly = false,
           Durability durability = Durability::Synced);

enum class ReadResult { Ok, Missing, TooLarge, Unreadable };
// Reads at most `maxBytes`; a longer file answers TooLarge without reading it.
ReadResult Read(const std::string& path, std::size_t maxBytes, std::string& out);

}  // namespace bc::AtomicFile
