#pragma once

// Card codes read as deck positions: the kind letter and the value text
// looked up among the deck's texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DeckTexts.hpp"

namespace holdem::internal {

// The index of each one-letter text among `texts` by its letter, -1 for
// every other letter.
template <std::size_t count>
constexpr std::array<std::int16_t, 256> indexByLetter(const std::array<std::string_view, count>& texts) {
    std::array<std::int16_t, 256> indices{};
    indices.fill(-1);
    for (std::size_t i = 0; i < count; ++i) {
        if (texts[i].size() == 1) indices[static_cast<unsigned char>(texts[i][0])] = static_cast<std::int16_t>(i);
    }
    return indices;
}

inline constexpr auto deckKindOfLetter = indexByLetter(deckKindTexts);

// The position of the deck card whose code is exactly `code`, or -1.
int positionOfCode(std::string_view code);

}  // namespace holdem::internal
