/*
 * Hands out code points one at a time: next() serves them from a small decoded block and calls
 * refill() once that is used up. edge_ is where decoding goes on, current_ the index within the
 * block, -1 before its first entry and filled_ after the end. Positions are worked out from these,
 * so refill() has to move edge_, offsets_ and filled_ together.
 */
#include "core/text/CStringDecoder.h"

namespace tavo {

CStringDecoder::CStringDecoder(const TextSpan& text, StringPosition start, bool forward)
    : data_(text.data), byteLength_(text.data ? text.byteLength : 0), encoding_(text.encoding), endIndex_(text.length),
      forward_(forward) {
    // The member initialisers have already set filled_ to 0, so this sets edge_ and remaining_
    // afresh.
    rewind(start);
}

std::int32_t CStringDecoder::endIndex() {
    if (endIndex_ < 0)
        endIndex_ = encoding_->countChars(data_, byteLength_, 0);
    return endIndex_;
}

std::int32_t CStringDecoder::remaining() {
    if (remaining_ >= 0)
        return remaining_;
    return forward_ ? endIndex() - edge_.charIndex : edge_.charIndex;
}

void CStringDecoder::rewind(StringPosition p) {
    if (p.isNpos())
        p = {endIndex(), byteLength_};
    const std::int32_t blockFirst = forward_ ? edge_.charIndex - filled_ : edge_.charIndex + filled_ - 1;
    const std::int32_t inBlock = forward_ ? p.charIndex - blockFirst : blockFirst - p.charIndex;
    // Forwards, with 16 decoded and edge_ at character 16, p at character 5 gives blockFirst 0 and
    // inBlock 5; current_ becomes 4 and next() delivers entry 5. The byte offset has to agree as
    // well.
    if (filled_ > 0 && inBlock >= 0 && inBlock < filled_ && offsets_[inBlock] == p.byteOffset) {
        current_ = inBlock - 1;
        return;
    }
    filled_ = 0;
    current_ = -1;
    edge_ = p;
    if (!forward_)
        remaining_ = p.charIndex;
    else
        remaining_ = endIndex_ >= 0 ? endIndex_ - p.charIndex : -1;
}

bool CStringDecoder::refill() {
    std::int32_t n = blockSize;
    if (remaining_ >= 0 && remaining_ < blockSize)
        n = remaining_;
    if (n <= 0 || !data_)
        return false;
    std::int32_t count = 0;
    const std::int32_t reached =
        forward_ ? encoding_->decodeMany(codePoints_, n, count, data_, byteLength_, edge_.byteOffset, offsets_)
                 : encoding_->decodeManyBackward(codePoints_, n, count, data_, byteLength_, edge_.byteOffset, offsets_);
    // With remaining_ at 0, later calls stop at n <= 0 without asking the codec again.
    if (count == 0) {
        remaining_ = 0;
        return false;
    }
    edge_ = {forward_ ? edge_.charIndex + count : edge_.charIndex - count, reached};
    // One entry past the block, so that following() can read offsets_[current_ + 1] for the last
    // code point too.
    offsets_[count] = reached;
    filled_ = count;
    if (remaining_ >= 0)
        remaining_ -= count;
    return true;
}

bool CStringDecoder::next(CodePoint& c) {
    if (current_ + 1 >= filled_) {
        if (!refill()) {
            current_ = filled_;
            return false;
        }
        current_ = -1;
    }
    c = codePoints_[++current_];
    return true;
}

StringPosition CStringDecoder::position() const {
    if (current_ < 0 || current_ >= filled_)
        return StringPosition::npos;
    const std::int32_t index =
        forward_ ? edge_.charIndex - filled_ + current_ : edge_.charIndex + filled_ - 1 - current_;
    return {index, offsets_[current_]};
}

StringPosition CStringDecoder::following() const {
    if (current_ < 0)
        return filled_ == 0 ? edge_ : StringPosition::npos;
    if (current_ >= filled_)
        return edge_;
    const StringPosition at = position();
    if (!forward_)
        return at;
    return {at.charIndex + 1, offsets_[current_ + 1]};
}

} // namespace tavo
