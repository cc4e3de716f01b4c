#pragma once
#include <typeinfo>

namespace tavo {

class String;
class IBase;

/// One node of an object's list of aggregated objects; the list belongs to the object that names it.
struct AggregateNode {
    IBase* object = nullptr;
    AggregateNode* next = nullptr;
};

/// Root of every counted object. Interfaces derive from it virtually and hold no data, so every
/// object has one IBase part and one count whichever interface reaches it.
class IBase {
public:
    virtual ~IBase() = default;
    virtual void addRef() const = 0;
    virtual void release() const = 0;
    /// The object's answer to an interface cast: false refuses; a delegate answers in the object's
    /// place; aggregates are searched after the object itself. Callers null both out-parameters first.
    virtual bool getInterfaceInfo(const std::type_info& wanted, IBase** delegate, AggregateNode** aggregates) const = 0;
    virtual String toString() const = 0;
};

} // namespace tavo
