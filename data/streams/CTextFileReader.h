#pragma once
#include "core/object/CObject.h"
#include "core/text/CStringTokenizerEnum.h"
#include "core/text/String.h"
#include "data/streams/IStream.h"
#include <cstdint>

namespace tavo {

/// A whole text, decoded once, handed out whole or line by line. A line ends before the first LF or
/// CR, and the run of line breaks after it is skipped, so blank lines vanish; a step that starts on a
/// line break gives the null String.
class ITextFileReader : public virtual IBase {
public:
    virtual bool hasNextLine() = 0;
    virtual void rewind() = 0;
    /// Raises CException "Error readline. No more lines to read" after the last line.
    virtual String readLine() = 0;
    /// The lines from the cursor on, joined with LF.
    virtual String readAll() = 0;
    virtual std::int32_t getLineCount() = 0;
    virtual String getText() = 0;
};

/// The kinds of byte-order mark that detectByteOrderMark tells apart.
namespace ByteOrderMark {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t UTF8 = 1;
inline constexpr std::int32_t UTF16BigEndian = 2;
inline constexpr std::int32_t UTF16LittleEndian = 3;
inline constexpr std::int32_t UTF32BigEndian = 4;
inline constexpr std::int32_t UTF32LittleEndian = 5;
inline constexpr std::int32_t UTF7 = 6;
inline constexpr std::int32_t UTF1 = 7;
inline constexpr std::int32_t UTFEBCDIC = 8;
inline constexpr std::int32_t SCSU = 9;
inline constexpr std::int32_t BOCU1 = 10;
inline constexpr std::int32_t GB18030 = 11;
} // namespace ByteOrderMark

/// The encodings a caller names for a text without a mark.
namespace TextEncoding {
inline constexpr std::int32_t ANSI = 0;
inline constexpr std::int32_t Latin1 = 1;
inline constexpr std::int32_t UTF8 = 2;
inline constexpr std::int32_t UTF16 = 3;
inline constexpr std::int32_t UTF32 = 4;
} // namespace TextEncoding

/// The mark kind from up to four leading bytes.
std::int32_t detectByteOrderMark(const std::uint8_t* bytes, std::int32_t count);
/// The mark's length in bytes; -1 for an unknown kind.
std::int32_t byteOrderMarkLength(std::int32_t kind);
/// Bytes after any mark, decoded by the mark or else by the caller's encoding; UTF-32 stops at its
/// first U+0000.
String decodeText(const std::uint8_t* bytes, std::int32_t count, std::int32_t encoding);

/// Reads and decodes a whole stream or file in its constructor.
class CTextFileReader : public CObject, public virtual ITextFileReader {
public:
    /// Opens the file so that others may still read and write it.
    CTextFileReader(const IURI* uri, std::int32_t encoding);
    CTextFileReader(IInStream* stream, std::int32_t encoding);

    bool hasNextLine() override { return lines_->hasNext(); }
    void rewind() override { lines_->rewind(); }
    String readLine() override;
    String readAll() override;
    std::int32_t getLineCount() override;
    String getText() override { return text_; }

private:
    void decode(std::int32_t encoding);

    String text_;
    P<IInStream> source_;
    P<CStringLineTokenizerEnum> lines_;
};

} // namespace tavo
