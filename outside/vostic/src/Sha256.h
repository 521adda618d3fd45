#pragma once
// SHA-256, for the salted password check of a library's description.
#include <array>
#include <cstdint>
#include <span>

namespace vostic {
std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data);
}
