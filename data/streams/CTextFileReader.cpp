#include "data/streams/CTextFileReader.h"
#include "core/errors/CException.h"
#include "core/text/StringConversions.h"
#include "data/filesystem/FileStreams.h"
#include "data/streams/CMemoryIOStream.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace tavo {

namespace {

/// The chunk in which the source is drained.
constexpr std::int32_t drainChunk = 1024;

std::uint32_t swap32(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

String fromUTF32Bytes(const std::uint8_t* bytes, std::int32_t count, bool bigEndian) {
    std::vector<unsigned int> units(static_cast<std::size_t>(count / 4));
    if (!units.empty())
        std::memcpy(units.data(), bytes, units.size() * 4);
    if (bigEndian)
        for (unsigned int& unit : units)
            unit = swap32(unit);
    const auto end = std::find(units.begin(), units.end(), 0u);
    const String text = fromUTF32(units.data(), static_cast<int>(end - units.begin()));
    return toWChar(text);
}

} // namespace

std::int32_t detectByteOrderMark(const std::uint8_t* bytes, std::int32_t count) {
    std::uint8_t b[4] = {0, 0, 0, 0};
    std::memcpy(b, bytes, static_cast<std::size_t>(std::clamp(count, 0, 4)));
    using namespace ByteOrderMark;
    bool tryThree = count >= 3;
    if (count >= 4) {
        switch (b[0]) {
        case 0x00:
            return b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF ? UTF32BigEndian : None;
        case 0xFF:
            if (b[1] != 0xFE)
                return None;
            return b[2] == 0 && b[3] == 0 ? UTF32LittleEndian : UTF16LittleEndian;
        case 0xDD:
            return b[1] == 0x73 && b[2] == 0x66 && b[3] == 0x73 ? UTFEBCDIC : None;
        case 0x84:
            return b[1] == 0x31 && b[2] == 0x95 && b[3] == 0x33 ? GB18030 : None;
        default:
            break;
        }
    }
    if (tryThree) {
        if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
            return UTF8;
        if (b[0] == 0xF7 && b[1] == 0x64 && b[2] == 0x4C)
            return UTF1;
        if (b[0] == 0x0E && b[1] == 0xFE && b[2] == 0xFF)
            return SCSU;
    }
    if (count <= 1)
        return None;
    if (b[0] == 0xFE && b[1] == 0xFF)
        return UTF16BigEndian;
    if (b[0] == 0xFF && b[1] == 0xFE)
        return UTF16LittleEndian;
    // "+/v" and one of "89+/" only: text that merely starts with "+/" is no mark.
    if (count >= 4 && b[0] == 0x2B && b[1] == 0x2F && b[2] == 0x76 &&
        (b[3] == 0x38 || b[3] == 0x39 || b[3] == 0x2B || b[3] == 0x2F))
        return UTF7;
    if (count >= 3 && b[0] == 0xFB && b[1] == 0xEE && b[2] == 0x28)
        return BOCU1;
    return None;
}

std::int32_t byteOrderMarkLength(std::int32_t kind) {
    static constexpr std::int32_t lengths[] = {0, 3, 2, 2, 4, 4, 4, 3, 4, 3, 3, 4};
    if (kind < 0 || kind >= static_cast<std::int32_t>(std::size(lengths)))
        return -1;
    return lengths[kind];
}

String decodeText(const std::uint8_t* bytes, std::int32_t count, std::int32_t encoding) {
    const std::int32_t kind = detectByteOrderMark(bytes, std::min(count, 4));
    if (kind != ByteOrderMark::None) {
        const std::int32_t skip = byteOrderMarkLength(kind);
        const std::uint8_t* text = bytes + skip;
        const std::int32_t length = count - skip;
        switch (kind) {
        case ByteOrderMark::UTF16BigEndian: {
            std::vector<std::uint8_t> swapped(text, text + length);
            for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
                std::swap(swapped[i], swapped[i + 1]);
            return utf16ToWChar(swapped.data(), length);
        }
        case ByteOrderMark::UTF16LittleEndian:
            return utf16ToWChar(text, length);
        case ByteOrderMark::UTF32BigEndian:
            return fromUTF32Bytes(text, length, true);
        case ByteOrderMark::UTF32LittleEndian:
            return fromUTF32Bytes(text, length, false);
        default:
            return utf8ToWChar(reinterpret_cast<const char*>(text), length);
        }
    }
    const char* narrow = reinterpret_cast<const char*>(bytes);
    switch (encoding) {
    case TextEncoding::Latin1:
        return fromLatin1(narrow, count);
    case TextEncoding::UTF8:
        return utf8ToWChar(narrow, count);
    case TextEncoding::UTF16:
        return utf16ToWChar(bytes, count);
    case TextEncoding::UTF32:
        return fromUTF32Bytes(bytes, count, false);
    default:
        return fromCP(narrow, count);
    }
}

CTextFileReader::CTextFileReader(const IURI* uri, std::int32_t encoding)
    : source_(openInStream(uri, ShareMode::ReadWrite)) {
    decode(encoding);
}

CTextFileReader::CTextFileReader(IInStream* stream, std::int32_t encoding) : source_(stream) {
    decode(encoding);
}

void CTextFileReader::decode(std::int32_t encoding) {
    P<CMemoryIOStream> bytes = makeP<CMemoryIOStream>();
    bytes->writeFrom(source_.get(), nullptr, drainChunk, nullptr);
    bytes->seek(0);
    P<IMemoryBlock> block = bytes->getMemoryBlock();
    text_ = decodeText(block->getData(), block->getSize(), encoding);
    lines_ = makeP<CStringLineTokenizerEnum>(text_);
}

String CTextFileReader::readLine() {
    if (!hasNextLine())
        throw CException(String("Error readline. No more lines to read"), String(String::null));
    return lines_->next();
}

String CTextFileReader::readAll() {
    String all;
    while (hasNextLine()) {
        const String line = lines_->next();
        if (!all->isEmpty())
            all += L"\n";
        if (!line->isNull())
            all += line;
    }
    return all;
}

std::int32_t CTextFileReader::getLineCount() {
    CStringLineTokenizerEnum counter(text_);
    std::int32_t count = 0;
    for (; counter.hasNext(); ++count)
        counter.next();
    return count;
}

} // namespace tavo
