#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// The interfaces of the boxed numbers: small counted objects holding one value each.
class IBool : public virtual IBase {
public:
    virtual void setValue(bool value) = 0;
    virtual bool getValue() const = 0;
};

class IInt : public virtual IBase {
public:
    virtual void setValue(std::int32_t value) = 0;
    virtual std::int32_t getValue() const = 0;
};

class IInt64 : public virtual IBase {
public:
    virtual void setValue(std::int64_t value) = 0;
    virtual std::int64_t getValue() const = 0;
};

class IFloat : public virtual IBase {
public:
    virtual void setValue(float value) = 0;
    virtual float getValue() const = 0;
};

class IDouble : public virtual IBase {
public:
    virtual void setValue(double value) = 0;
    virtual double getValue() const = 0;
};

} // namespace tavo
