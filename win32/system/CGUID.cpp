#include "win32/system/CGUID.h"
#include "core/errors/CException.h"
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include <cstring>
#include <objbase.h>
#include <rpc.h>
#include <string>

namespace tavo::win32 {

namespace {

constexpr int guidTextCapacity = 200;

[[noreturn]] void raiseGUIDError() {
    throw CException(String("Error create GUID"), String("OS Error"));
}

String withoutBraces(const String& text) {
    String inner = text;
    if (inner->startsWith("{"))
        inner = inner.substring(1, -1);
    if (inner->endsWith("}"))
        inner = inner.substring(0, inner->length() - 1);
    return inner;
}

} // namespace

CGUID::CGUID() {
    if (FAILED(::CoCreateGuid(&value_)))
        raiseGUIDError();
}

CGUID::CGUID(const String& text) {
    String code = toCP(withoutBraces(text));
    std::string bytes(code.narrowData(), static_cast<std::size_t>(code->byteLength()));
    if (::UuidFromStringA(reinterpret_cast<RPC_CSTR>(bytes.data()), &value_) != RPC_S_OK)
        raiseGUIDError();
}

String CGUID::toString() const {
    wchar_t text[guidTextCapacity];
    int length = ::StringFromGUID2(value_, text, guidTextCapacity);
    if (length <= 0)
        return String(String::null);
    return fromWChar(text, length - 1);
}

bool CGUID::equals(const IBase* other) const {
    if (!other)
        return false;
    GUID bytes;
    interfaceCastOrThrow<IWin32GUID>(other)->getGUID(&bytes);
    return std::memcmp(&bytes, &value_, sizeof bytes) == 0;
}

P<IGUID> CGUID::fromString(const String& text) const {
    return makeGUIDFromText(text);
}

P<IGUID> makeGUIDFromText(const String& text) {
    try {
        return makeP<CGUID>(text);
    } catch (...) {
        return P<IGUID>();
    }
}

} // namespace tavo::win32
