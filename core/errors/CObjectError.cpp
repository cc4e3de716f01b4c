#include "core/errors/CObjectError.h"
#include "core/localizer/Localized.h"
#include "core/object/InterfaceCast.h"

namespace tavo {

namespace {

String orWhenEmpty(const String& text, const char* fallback) {
    return text->length() == 0 ? String(fallback) : text;
}

const char* dynamicTypeName(const IBase* object) {
    return object ? typeid(*object).name() : "null";
}

} // namespace

CObjectError::CObjectError(const IBase* object, const std::type_info* type, const String& message)
    : CError(String(), String("Object error")), object_(const_cast<IBase*>(object)),
      type_(type || !object ? type : &typeid(*object)) {
    String description = describeObject(String("unknown object"));
    setMessage(message->isNull() ? description : message.replace(String("%OBJECTDESC%"), description));
}

String CObjectError::describeObject(const String& defaultText) const {
    if (object_)
        return String("object: ") + object_->toString();
    if (type_)
        return String("object class: ") + String(type_->name());
    return defaultText;
}

CInvalidArgError::CInvalidArgError(const String& argument, const String& method, const IBase* object,
                                   const std::type_info* type)
    : CObjectError(object, type, String(String::null)), method_(method), argument_(argument) {
    setMessage(String("An invalid argument was passed to method '") + orWhenEmpty(method, "unspecified method") +
               "' of '" + getObjectDescription() + "': " + orWhenEmpty(argument, "unspecified argument"));
}

CMethodNotImplementedError::CMethodNotImplementedError(const String& method, const IBase* object,
                                                       const std::type_info* type)
    : CObjectError(object, type, String(String::null)), method_(method) {
    String ending = method->length() == 0 ? String("unspecified method.") : method + ".";
    setMessage(String("Method not implemented (") + getObjectDescription() + "): " + ending);
}

CInvalidObjectStateError::CInvalidObjectStateError(const String& detail, const IBase* object,
                                                   const std::type_info* type)
    : CObjectError(object, type, String(String::null)), detail_(detail) {
    setMessage(String("The object is in an invalid state (") + getObjectDescription() + "): " + detail + ".");
}

CEndOfEnumError::CEndOfEnumError(const IBase* object, const std::type_info* type)
    : CInvalidObjectStateError(
          localized(String("tavo.CEndOfEnumError.desc"), String("end of enumeration already reached")), object, type) {}

CCastError::CCastError(const IBase* object, const std::type_info& target)
    : CObjectError(object, nullptr, String(String::null)) {
    setTitle(String("Cast error"));
    setMessage(String("Error casting a '") + String(dynamicTypeName(object)) + "' object to '" + String(target.name()) +
               "'.");
}

void raiseCastError(const IBase* object, const std::type_info& wanted) {
    throw CCastError(object, wanted);
}

} // namespace tavo
