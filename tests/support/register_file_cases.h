// SPDX-License-Identifier: MIT
#pragma once

// The register-file cases every reader is tested on (the registers layer, the File box's Read, the
// apply mode and kalviron-regs): each makes one file (or non-file) and says whether a reader
// accepts it.

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace kalviron {

// The ten register bytes of the good record: high bits set, no two alike.
inline constexpr std::array<std::uint8_t, 10> kGoodRegisters = {0x81, 0xFE, 0x12, 0x3A, 0x45,
                                                                0x6B, 0x78, 0x9C, 0xA0, 0xFF};

// One 31-byte record: length byte, 20 signature bytes, ten register bytes.
inline std::string Record(std::uint8_t length, const std::string& text,
                          const std::array<std::uint8_t, 10>& registers = kGoodRegisters,
                          char filler = '\0') {
    std::string record(1, static_cast<char>(length));
    record += text;
    record.resize(21, filler);
    for (std::uint8_t b : registers) record += static_cast<char>(b);
    return record;
}

inline std::string GoodRecord() {
    return Record(10, "\033\033KALVIRON");
}

struct RegisterFileCase {
    enum class Kind { Bytes, Missing, Folder, Fifo, Device, ReadOnly };

    const char* what;
    Kind kind;
    std::string bytes;  // the content, for Bytes and ReadOnly
    bool accepted;
};

inline std::vector<RegisterFileCase> RegisterFileCases() {
    using Kind = RegisterFileCase::Kind;
    const std::string good = GoodRecord();
    std::string odd = good;
    for (std::size_t i = 11; i <= 20; ++i) odd[i] = static_cast<char>(0xF0 + i);
    return {
        {"good 31-byte file", Kind::Bytes, good, true},
        {"longer file", Kind::Bytes, good + Record(10, "\033\033KALVIRON", {}) + "tail", true},
        {"arbitrary bytes at offsets 11-20", Kind::Bytes, odd, true},
        {"30 bytes", Kind::Bytes, good.substr(0, 30), false},
        {"empty", Kind::Bytes, "", false},
        {"length byte 9", Kind::Bytes, Record(9, "\033\033KALVIRON"), false},
        {"length byte 11", Kind::Bytes, Record(11, "\033\033KALVIRON", kGoodRegisters, ' '), false},
        {"one letter changed", Kind::Bytes, Record(10, "\033\033KALVIRIN"), false},
        {"lower-case letters", Kind::Bytes, Record(10, "\033\033kalviron"), false},
        {"missing file", Kind::Missing, "", false},
        {"directory", Kind::Folder, "", false},
        {"FIFO", Kind::Fifo, "", false},
        {"character device", Kind::Device, "", false},
        {"read-only file", Kind::ReadOnly, good, false},
    };
}

// Makes the case's file as `name` inside `folder` and returns its path.
inline std::string MakeRegisterFileCase(const RegisterFileCase& c, const TempFolder& folder,
                                        const std::string& name) {
    using Kind = RegisterFileCase::Kind;
    const std::string path = folder / name;
    switch (c.kind) {
        case Kind::Bytes:
            WriteFile(path, c.bytes);
            break;
        case Kind::Missing:
            break;
        case Kind::Folder:
            std::filesystem::create_directory(path);
            break;
        case Kind::Fifo:
            ::mkfifo(path.c_str(), 0666);
            break;
        case Kind::Device:
            std::filesystem::create_symlink("/dev/null", path);
            break;
        case Kind::ReadOnly:
            WriteFile(path, c.bytes);
            ::chmod(path.c_str(), 0444);
            break;
    }
    return path;
}

}  // namespace kalviron
