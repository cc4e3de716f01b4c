/*
 * Builds strings from bytes in some encoding and reads characters and positions out of them. Each
 * constructor settles the bytes, their length, the character count and who frees the buffer.
 * Positions carry a byte offset beside the character index, so the codec in encoding_ can decode
 * straight from there. Buffers made here come from allocateBytes and end with an encoded U+0000,
 * while slices borrow the bytes of a parent and let go of chained parents in a loop.
 */
#include "core/text/CString.h"
#include "core/object/InterfaceCast.h"
#include "core/text/CharEncodings.h"
#include "core/text/TextErrors.h"
#include "core/text/TextServices.h"
#include <cstring>
#include <limits>
#include <new>
#include <typeinfo>

namespace tavo {

namespace {

/// A buffer of bytes and a terminator, counted in 64 bits: past a 32-bit length a string cannot be had,
/// and that fails as any allocation does.
std::uint8_t* allocateBytes(std::int64_t bytes, std::int32_t terminator) {
    // The sum is taken in 64 bits: 2147483647 bytes plus a one-byte terminator is 2147483648,
    // which is refused instead of wrapping.
    if (bytes + terminator > std::numeric_limits<std::int32_t>::max())
        throw std::bad_alloc();
    return static_cast<std::uint8_t*>(::operator new[](static_cast<std::size_t>(bytes + terminator)));
}

/// A new buffer holding the bytes followed by the encoded U+0000.
std::uint8_t* copyTerminated(const void* data, std::int32_t byteLength, const ICharEncoding& encoding) {
    // The terminator is as wide as the encoding makes U+0000, for example two bytes in UTF-16.
    const std::int32_t terminator = encoding.getEncodedSize(0);
    std::uint8_t* buffer = allocateBytes(byteLength, terminator);
    // An empty source may be null, and memcpy must not be given a null pointer even for zero
    // bytes.
    if (byteLength > 0)
        std::memcpy(buffer, data, static_cast<std::size_t>(byteLength));
    encoding.encode(0, buffer, byteLength + terminator, byteLength);
    return buffer;
}

} // namespace

CString::CString(const void* data, std::int32_t byteLength, std::int32_t charCount, bool terminated,
                 const P<ICharEncoding>& encoding, StringStorageMode mode)
    : data_(data), byteLength_(byteLength), terminated_(terminated), ownsData_(mode == StringStorageMode::adopt),
      encoding_(encoding), charCount_(charCount) {
    // The order of these steps matters: the length is measured, set to 0 for null data, then used
    // for the copy and at last for counting. Null data in copy mode therefore still gets a buffer
    // of its own, holding just the terminator.
    if (byteLength_ < 0)
        byteLength_ = encoding_->getTerminatedLength(data);
    if (!data_)
        byteLength_ = 0;
    if (mode == StringStorageMode::copy) {
        data_ = copyTerminated(data, byteLength_, *encoding_);
        ownsData_ = true;
        terminated_ = true;
    }
    if (charCount_ < 0)
        charCount_ = encoding_->countChars(data_, byteLength_, 0);
}

CString::CString(const char* data, std::int32_t byteLength, StringStorageMode mode)
    : CString(data, byteLength, -1, byteLength < 0, P<ICharEncoding>(getLatin1CharEncoding()), mode) {}

// Virtual bases are set up by the most derived class, so they are named here; left out, they would
// be default-constructed. The copy uses other.encoding_ because data_ is initialised before this
// object's own encoding_.
CString::CString(const CString& other)
    : IBase(other), IComparable(other), IString(other), CObject(other),
      data_(copyTerminated(other.data_, other.byteLength_, *other.encoding_)), byteLength_(other.byteLength_),
      terminated_(true), ownsData_(true), encoding_(other.encoding_), charCount_(other.charCount_) {}

CString::CString(const IString& source, const P<ICharEncoding>& target)
    : data_(nullptr), byteLength_(0), terminated_(true), ownsData_(true), encoding_(target), charCount_(0) {
    const TextSpan from{source.data(), source.byteLength(), source.getEncoding().get(), source.length()};
    CodePoint c;
    std::int64_t bytes = 0;
    // The first pass adds up the sizes of what the target can hold. Sizes 1, 0 and 2 for three
    // code points give 3 bytes and a charCount_ of 2.
    for (CStringDecoder walk(from); walk.next(c);) {
        if (const std::int32_t size = target->getEncodedSize(c); size > 0) {
            bytes += size;
            ++charCount_;
        }
    }
    const std::int32_t terminator = target->getEncodedSize(0);
    std::uint8_t* buffer = allocateBytes(bytes, terminator);
    byteLength_ = static_cast<std::int32_t>(bytes);
    const std::int32_t total = byteLength_ + terminator;
    std::int32_t pos = 0;
    // The second pass must meet the same code points in the same order. Its limit is byteLength_,
    // which keeps it out of the terminator's room, and it relies on encode returning pos unchanged
    // for what the target cannot hold.
    for (CStringDecoder walk(from); walk.next(c);)
        pos = target->encode(c, buffer, byteLength_, pos);
    target->encode(0, buffer, total, byteLength_);
    data_ = buffer;
}

CString::~CString() {
    // Raw bytes have no destructors to run, so the operator that matches allocateBytes is called
    // directly.
    if (ownsData_)
        ::operator delete[](const_cast<void*>(data_));
}

CStringSlice::CStringSlice(const void* data, std::int32_t byteLength, std::int32_t charCount,
                           const P<ICharEncoding>& encoding, const P<IString>& parent)
    : CString(data, byteLength, charCount, false, encoding, StringStorageMode::borrow), parent_(parent) {}

CStringSlice::~CStringSlice() {
    // Take slices C on B on A on a plain string, with no other holders. Destroying C releases B
    // after A has been taken out of it, then A after the string has been taken out, so neither
    // destructor finds a parent left to follow.
    P<IString> link = std::move(parent_);
    // Only this slice holds the next link: take that link's own parent before letting it go.
    while (auto* slice = dynamic_cast<CStringSlice*>(link.get())) {
        // Someone else still holds this slice and needs its parent_, so it must stay whole.
        if (slice->referenceCount() != 1)
            break;
        // next keeps the parent outside the slice, since assigning to link destroys the slice that
        // held it.
        P<IString> next = std::move(slice->parent_);
        link = std::move(next);
    }
}

P<CString> makeCString(const void* data, std::int32_t byteLength, std::int32_t charCount, bool terminated,
                       const P<ICharEncoding>& encoding, StringStorageMode mode) {
    return makeP<CString>(data, byteLength, charCount, terminated, encoding, mode);
}

P<CString> makeCStringCopy(const CString& source) {
    return makeP<CString>(source);
}

P<CString> makeTranscodedCString(const IString& source, const P<ICharEncoding>& target) {
    return makeP<CString>(source, target);
}

P<CString> makeLatin1CString(const char* data, std::int32_t byteLength, StringStorageMode mode) {
    return makeP<CString>(data, byteLength, mode);
}

P<CString> makeCStringSlice(const void* data, std::int32_t byteLength, std::int32_t charCount,
                            const P<ICharEncoding>& encoding, const P<IString>& parent) {
    P<CString> slice;
    slice.adopt(new CStringSlice(data, byteLength, charCount, encoding, parent));
    return slice;
}

P<CString> CString::toUTF8Copy() const {
    return makeTranscodedCString(*this, P<ICharEncoding>(getUTF8CharEncoding()));
}

IString::PString CString::self() const {
    return PString(const_cast<CString*>(this));
}

IString::Pos CString::clamp(Pos p) const {
    if (p.isNpos() || p.charIndex < 0)
        return Pos::npos;
    // With 5 characters in 5 bytes, {7, 7} and {2, -1} both become {5, 5}. Index and offset are
    // not checked against each other, so a position has to come from this string.
    if (p.charIndex >= charCount_ || p.byteOffset < 0 || p.byteOffset >= byteLength_)
        return endPosition();
    return p;
}

// Reporting ---------------------------------------------------------------------------------------

bool CString::isNull() const {
    return false;
}
std::uint32_t CString::encodingId() const {
    return encoding_->getId();
}
bool CString::hasEncoding(std::uint32_t id) const {
    return encodingId() == id;
}
P<ICharEncoding> CString::getEncoding() const {
    return encoding_;
}
std::int32_t CString::length() const {
    return charCount_;
}
bool CString::isEmpty() const {
    return charCount_ == 0;
}
bool CString::isTerminated() const {
    return terminated_;
}
IString::PString CString::toTerminated() const {
    return terminated_ ? self() : PString(makeCStringCopy(*this));
}
const void* CString::data() const {
    return data_;
}
std::int32_t CString::byteLength() const {
    return byteLength_;
}

std::int32_t CString::compareTo(const IBase* other) const {
    if (!other)
        return 1;
    if (const IString* text = interfaceCast<const IString>(other))
        return compare(*text, 0, -1);
    // The other object is no string, so the types differ and 0 is not a possible answer. The order
    // given by type_info::before may change between runs and must not be stored.
    return typeid(*this).before(typeid(*other)) ? -1 : 1;
}

// Positions and characters ------------------------------------------------------------------------

IString::Pos CString::positionOf(std::int32_t index) const {
    if (index < 0 || index > charCount_)
        return Pos::npos;
    const std::int32_t offset = encoding_->getByteOffset(data_, byteLength_, index);
    return offset < 0 ? endPosition() : Pos{index, offset};
}

IString::Pos CString::advance(Pos at, std::int32_t n) const {
    at = clamp(at);
    if (n == 0 || at.isNpos())
        return at;
    // Going back converts the new index from the start of the text, so it also works in encodings
    // that cannot step backwards. From index 5, -7 gives -2 and becomes 0.
    if (n < 0)
        return positionOf(at.charIndex + n < 0 ? 0 : at.charIndex + n);
    const auto* bytes = static_cast<const std::uint8_t*>(data_);
    // The offset is counted from at, not from the first byte, so it is added to at.byteOffset
    // below.
    const std::int32_t offset = encoding_->getByteOffset(bytes + at.byteOffset, byteLength_ - at.byteOffset, n);
    if (offset < 0 || at.charIndex + n > charCount_)
        return endPosition();
    return {at.charIndex + n, at.byteOffset + offset};
}

bool CString::canStepBackwards() const {
    return encoding_->canStepBackwards();
}

CodePoint CString::nextChar(Pos& at) const {
    // The end position passes clamp unchanged, so it needs a test of its own.
    if (at.isNpos() || clamp(at) != at || at.charIndex >= charCount_)
        return 0;
    CodePoint c = 0;
    const std::int32_t next = encoding_->decodeSkipping(c, data_, byteLength_, at.byteOffset);
    if (next < 0)
        return 0;
    at = {at.charIndex + 1, next};
    return c;
}

CodePoint CString::previousChar(Pos& at) const {
    // This test comes before the encoding check, so a position at the start gives 0 even where
    // stepping back would raise an error. The end position is allowed, since a character can lie
    // before it.
    if (at.charIndex <= 0 || at.charIndex > charCount_ || at.byteOffset < 0 || at.byteOffset > byteLength_)
        return 0;
    if (!canStepBackwards())
        raiseMethodNotImplemented();
    CodePoint c = 0;
    const std::int32_t start = encoding_->decodeBackwardSkipping(c, data_, byteLength_, at.byteOffset);
    if (start < 0) {
        // Moving to the start ends a loop that walks backwards, because the next call fails the
        // first test.
        at = {0, 0};
        return 0;
    }
    at = {at.charIndex - 1, start};
    return c;
}

CodePoint CString::charAtUnchecked(std::int32_t index) const {
    return charAtUnchecked(positionOf(index));
}

CodePoint CString::charAtUnchecked(Pos at) const {
    CodePoint c = 0;
    if (at.byteOffset < 0 || encoding_->decodeSkipping(c, data_, byteLength_, at.byteOffset) < 0)
        return 0;
    return c;
}

CodePoint CString::charAt(std::int32_t index) const {
    return charAt(positionOf(index));
}

CodePoint CString::charAt(Pos at) const {
    if (at.charIndex < 0 || at.charIndex >= charCount_)
        return 0;
    return charAtUnchecked(at);
}

} // namespace tavo
