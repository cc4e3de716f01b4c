#pragma once
#include "core/errors/CException.h"
#include "core/object/IBase.h"
#include <typeinfo>

namespace tavo {

/// An error about an object, which the message describes by its toString, or by its class.
/// "%OBJECTDESC%" in the message is replaced by that description; a null message is the
/// description alone.
class CObjectError : public CError {
public:
    CObjectError(const IBase* object, const std::type_info* type, const String& message);

    /// "object: " and the object's text, else "object class: " and the type's name, else the default.
    String describeObject(const String& defaultText) const;
    String getObjectDescription() const { return describeObject(String()); }

private:
    P<IBase> object_;
    const std::type_info* type_;
};

class CInvalidArgError : public CObjectError {
public:
    CInvalidArgError(const String& argument, const String& method, const IBase* object = nullptr,
                     const std::type_info* type = nullptr);

private:
    String method_;
    String argument_;
};

class CMethodNotImplementedError : public CObjectError {
public:
    explicit CMethodNotImplementedError(const String& method, const IBase* object = nullptr,
                                        const std::type_info* type = nullptr);

private:
    String method_;
};

class CInvalidObjectStateError : public CObjectError {
public:
    CInvalidObjectStateError(const String& detail, const IBase* object = nullptr, const std::type_info* type = nullptr);

private:
    String detail_;
};

/// The detail is looked up under "tavo.CEndOfEnumError.desc".
class CEndOfEnumError : public CInvalidObjectStateError {
public:
    explicit CEndOfEnumError(const IBase* object = nullptr, const std::type_info* type = nullptr);
};

class CCastError : public CObjectError {
public:
    CCastError(const IBase* object, const std::type_info& target);
};

} // namespace tavo
