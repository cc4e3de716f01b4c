#pragma once
#include "core/object/CReferencable.h"
#include "core/object/IBase.h"

namespace tavo {

/// Base of every concrete class: one count, one IBase part, casts fall through to dynamic_cast.
class CObject : public CReferencable, public virtual IBase {
public:
    ~CObject() override = default;
    void addRef() const override { CReferencable::addRef(); }
    void release() const override { CReferencable::release(); }
    void destroy() const override { CReferencable::destroy(); }
    bool getInterfaceInfo(const std::type_info&, IBase**, AggregateNode**) const override { return true; }
    /// The dynamic type's name followed by " object".
    String toString() const override;

protected:
    CObject() = default;
    CObject(const CObject& other) : IBase(other), CReferencable(other) {}
    CObject& operator=(const CObject&) { return *this; }
};

} // namespace tavo
