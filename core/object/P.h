#pragma once
#include <concepts>
#include <cstddef>
#include <utility>

namespace tavo {

/// Owning smart pointer: one word, holds one reference while not null. Assignment takes the new
/// reference first and drops the old one last, so self-assignment and sources owned by the old
/// object stay valid.
template <class T>
class P {
public:
    using element_type = T;

    P() noexcept = default;
    P(std::nullptr_t) noexcept {}
    P(T* object) noexcept : ptr_(object) {
        if (ptr_)
            ptr_->addRef();
    }
    P(const P& other) noexcept : P(other.ptr_) {}
    P(P&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> P(const P<U>& other)
    noexcept : P(static_cast<T*>(other.get())) {}
    template <class U>
    requires std::convertible_to<U*, T*> P(P<U>&& other)
    noexcept : ptr_(other.detach()) {}
    ~P() { reset(); }

    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): assign() takes the new reference before dropping the old
    P& operator=(const P& other) noexcept { return assign(other.ptr_); }
    P& operator=(T* object) noexcept { return assign(object); }
    template <class U>
    requires std::convertible_to<U*, T*> P& operator=(const P<U>& other) noexcept { return assign(other.get()); }
    P& operator=(P&& other) noexcept {
        T* incoming = std::exchange(other.ptr_, nullptr);
        replace(incoming);
        return *this;
    }
    template <class U>
    requires std::convertible_to<U*, T*> P& operator=(P<U>&& other) noexcept {
        replace(other.detach());
        return *this;
    }
    P& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    /// Stores the pointer without adding a reference: its creation reference passes to this P.
    void adopt(T* object) noexcept { replace(object); }
    void reset() noexcept { replace(nullptr); }
    /// Gives up the reference without releasing it.
    [[nodiscard]] T* detach() noexcept { return std::exchange(ptr_, nullptr); }

    T* get() const noexcept { return ptr_; }
    T* operator->() const noexcept { return ptr_; }
    T& operator*() const noexcept { return *ptr_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }
    bool operator!() const noexcept { return ptr_ == nullptr; }

    template <class U>
    bool operator==(const P<U>& other) const noexcept {
        return ptr_ == other.get();
    }
    bool operator==(const T* other) const noexcept { return ptr_ == other; }
    bool operator==(std::nullptr_t) const noexcept { return ptr_ == nullptr; }
    template <class U>
    bool operator<(const P<U>& other) const noexcept {
        return ptr_ < other.get();
    }

private:
    P& assign(T* object) noexcept {
        if (object)
            object->addRef();
        replace(object);
        return *this;
    }
    void replace(T* object) noexcept {
        T* old = std::exchange(ptr_, object);
        if (old)
            old->release();
    }

    T* ptr_ = nullptr;
};

/// The same pointer for a const object, with the same counting rules.
template <class T>
using PC = P<const T>;

/// Allocates an object and adopts its creation reference; a throwing constructor leaves nothing behind.
template <class T, class... Args>
P<T> makeP(Args&&... args) {
    P<T> result;
    result.adopt(new T(std::forward<Args>(args)...));
    return result;
}

/// A pointer that holds a reference only while holdsReference is set (listener and registration lists).
template <class T>
class PFrail {
public:
    PFrail() noexcept = default;
    PFrail(T* object, bool holdsReference) noexcept : ptr_(object), holdsReference_(holdsReference) {
        if (ptr_ && holdsReference_)
            ptr_->addRef();
    }
    PFrail(const PFrail& other) noexcept : PFrail(other.ptr_, other.holdsReference_) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): the new reference is taken before the old is dropped
    PFrail& operator=(const PFrail& other) noexcept {
        if (other.ptr_ && other.holdsReference_)
            other.ptr_->addRef();
        T* old = ptr_;
        bool oldHeld = holdsReference_;
        ptr_ = other.ptr_;
        holdsReference_ = other.holdsReference_;
        if (old && oldHeld)
            old->release();
        return *this;
    }
    ~PFrail() { reset(); }

    /// Releases only an owned reference; the flag stays as it was.
    void reset() noexcept {
        T* old = std::exchange(ptr_, nullptr);
        if (old && holdsReference_)
            old->release();
    }

    T* get() const noexcept { return ptr_; }
    T* operator->() const noexcept { return ptr_; }
    bool holdsReference() const noexcept { return holdsReference_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }

private:
    T* ptr_ = nullptr;
    bool holdsReference_ = false;
};

} // namespace tavo
