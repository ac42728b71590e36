#pragma once
// Shared by the fuzz targets whose input stands for several files or keys.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Splits the input at 0x00 bytes into `count` parts (the last part keeps any
// further 0x00 bytes); parts the input does not reach are absent.
inline std::vector<std::optional<std::string>> SplitAtNul(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::optional<std::string>> parts(count);
    size_t part = 0;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < count) {
            parts[part++] = std::move(current);
            current.clear();
        } else {
            current.push_back(char(data[i]));
        }
    }
    parts[part] = std::move(current);
    return parts;
}
