#include "plugin/PluginData.h"

#include "graphics/document/Base64Unpadded.h"

#include <wx/string.h>

#include <initializer_list>

namespace rollcast {
namespace {

/// The white space that the toolkit's right trim removes.
constexpr std::string_view trailingBlanks = " \t\r\n\v\f";

/// The code units of a document's text, wide or narrow, in the byte order its start shows.
class CCodeUnits {
public:
    explicit CCodeUnits(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {
        auto starts = [&](std::initializer_list<int> prefix) {
            std::size_t i = 0;
            for (int byte : prefix)
                if (i >= bytes.size() || bytes[i++] != byte)
                    return false;
            return true;
        };
        if (starts({0xFF, 0xFE}) || starts({'<', 0})) {
            width_ = 2;
        } else if (starts({0xFE, 0xFF}) || starts({0, '<'})) {
            width_ = 2;
            bigEndian_ = true;
        }
        count_ = bytes.size() / width_;
    }
    std::size_t count() const { return count_; }
    /// The unit at the index, -1 beyond the end.
    int operator[](std::size_t i) const {
        if (i >= count_)
            return -1;
        if (width_ == 1)
            return bytes_[i];
        int first = bytes_[2 * i], second = bytes_[2 * i + 1];
        return bigEndian_ ? first << 8 | second : second << 8 | first;
    }
    bool startsWith(std::size_t i, std::string_view text) const {
        for (std::size_t j = 0; j < text.size(); ++j)
            if ((*this)[i + j] != static_cast<unsigned char>(text[j]))
                return false;
        return true;
    }
    /// The index just past the next occurrence of the text from i on, or the end.
    std::size_t past(std::size_t i, std::string_view text) const {
        for (; i < count_; ++i)
            if (startsWith(i, text))
                return i + text.size();
        return count_;
    }
    /// The index of the next '>' from i on, quoted values passed over, or the end; `last` is the last unit
    /// before it that is not white space.
    std::size_t tagEnd(std::size_t i, int& last) const {
        last = 0;
        while (i < count_ && (*this)[i] != '>') {
            int unit = (*this)[i];
            if (unit == '"' || unit == '\'') {
                std::size_t close = i + 1;
                while (close < count_ && (*this)[close] != unit)
                    ++close;
                i = close + 1;
            } else {
                ++i;
            }
            if (unit != ' ' && unit != '\t' && unit != '\r' && unit != '\n')
                last = unit;
        }
        return i;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t width_ = 1;
    bool bigEndian_ = false;
    std::size_t count_ = 0;
};

} // namespace

bool nestsWithin(const std::vector<std::uint8_t>& bytes, int limit) {
    CCodeUnits text(bytes);
    int depth = 0;
    std::size_t i = 0;
    while (i < text.count()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        int last = 0;
        if (text.startsWith(i, "<!--")) {
            i = text.past(i + 4, "-->");
        } else if (text.startsWith(i, "<![CDATA[")) {
            i = text.past(i + 9, "]]>");
        } else if (text.startsWith(i, "<?")) {
            i = text.past(i + 2, "?>");
        } else if (text.startsWith(i, "<!")) {
            std::size_t end = text.tagEnd(i + 2, last);
            for (std::size_t k = i + 2; k < end; ++k)
                if (text[k] == '[')
                    return false;
            i = end + 1;
        } else if (text[i + 1] == '/') {
            depth = depth > 0 ? depth - 1 : 0;
            i = text.tagEnd(i + 2, last) + 1;
        } else {
            i = text.tagEnd(i + 1, last) + 1;
            // An empty element is a level of its own, but closes at once.
            if (depth + 1 > limit)
                return false;
            if (last != '/')
                ++depth;
        }
    }
    return true;
}

long documentIndex(const wxString& name) {
    int underscore = name.Find('_');
    if (underscore == wxNOT_FOUND)
        return 0;
    long index = 0;
    if (!name.Mid(static_cast<size_t>(underscore) + 1).ToLong(&index, 10))
        return 0;
    return index;
}

std::optional<std::vector<std::uint8_t>> decodePluginData(std::string_view value) {
    std::size_t end = value.find_last_not_of(trailingBlanks);
    if (end == std::string_view::npos)
        return std::vector<std::uint8_t>{};
    return graphics::base64DecodeUnpadded(value.substr(0, end + 1));
}

} // namespace rollcast
