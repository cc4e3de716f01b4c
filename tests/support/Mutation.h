#pragma once
#include <random>
#include <string>

namespace tests {

/// The text after one to `most` random edits: a piece inserted, a character removed or replaced.
/// Pieces are drawn from `pieces`, or are any byte when it is empty.
inline std::string mutated(std::string text, std::mt19937& random, const std::string& pieces, int most = 4) {
    auto piece = [&] { return pieces.empty() ? static_cast<char>(random()) : pieces[random() % pieces.size()]; };
    for (int edits = static_cast<int>(random() % most) + 1; edits > 0; --edits) {
        const std::size_t at = random() % (text.size() + 1);
        switch (random() % 3) {
        case 0:
            text.insert(at, 1, piece());
            break;
        case 1:
            if (at < text.size())
                text.erase(at, 1);
            break;
        default:
            if (at < text.size())
                text[at] = piece();
        }
    }
    return text;
}

} // namespace tests
