#pragma once
#include "core/object/IBase.h"
#include <type_traits>
#include <typeinfo>

namespace tavo {

/// Raises CCastError for an object that lacks the wanted interface.
[[noreturn]] void raiseCastError(const IBase* object, const std::type_info& wanted);

/// Finds interface or class T on an object: its own answer, then a delegate, then dynamic_cast, then
/// its aggregates. The result carries no new reference.
template <class T>
T* interfaceCast(const IBase* object, bool followDelegate = true) {
    using Target = std::remove_const_t<T>;
    if (!object)
        return nullptr;
    IBase* delegate = nullptr;
    AggregateNode* aggregates = nullptr;
    if (!object->getInterfaceInfo(typeid(Target), &delegate, &aggregates))
        return nullptr;
    if (delegate && followDelegate)
        return interfaceCast<T>(delegate, true);
    auto* self = const_cast<IBase*>(object);
    if constexpr (std::is_same_v<Target, IBase>) {
        return self;
    } else {
        if (auto* found = dynamic_cast<Target*>(self))
            return found;
        for (AggregateNode* node = aggregates; node; node = node->next)
            if (auto* found = interfaceCast<Target>(node->object, false))
                return found;
        return nullptr;
    }
}

/// As interfaceCast, but a non-null object without T raises CCastError.
template <class T>
T* interfaceCastOrThrow(const IBase* object) {
    T* result = interfaceCast<T>(object, true);
    if (!result && object)
        raiseCastError(object, typeid(std::remove_const_t<T>));
    return result;
}

} // namespace tavo
