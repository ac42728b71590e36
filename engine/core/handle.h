#pragma once
// Weak handles. Every engine object (game object, component) has an ObjectId:
// a 1-based slot index plus a generation. Destroying an object, or reissuing it
// from a pool, bumps the generation, so old handles read as absent.
#include <cstdint>
#include <functional>

namespace eng {

class Object;

struct ObjectId {
    uint32_t index = 0; // 0 means null
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    uint64_t Raw() const { return (uint64_t(generation) << 32) | index; }
    static ObjectId FromRaw(uint64_t raw) { return {uint32_t(raw & 0xffffffffu), uint32_t(raw >> 32)}; }
    bool operator==(const ObjectId&) const = default;
};

// Slot table behind the handles. Objects register on construction and
// unregister on destruction.
class ObjectDB {
public:
    static ObjectId Register(Object* obj);
    static void Unregister(ObjectId id);
    // Gives the object a fresh id; handles to the old one go stale.
    static ObjectId Reissue(ObjectId id);
    static Object* Lookup(ObjectId id);
    static size_t LiveCount();
};

// A weak reference to an Object subclass. Reads as absent once the object is
// destroyed or reissued. Never dereference across frames without checking.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* obj); // defined in object.h
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& o) : _id(o.Id()) {}

    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }
    bool operator==(const Handle& o) const { return _id == o._id; }

private:
    ObjectId _id;
};

} // namespace eng

template <class T>
struct std::hash<eng::Handle<T>> {
    size_t operator()(const eng::Handle<T>& h) const noexcept { return std::hash<uint64_t>()(h.Id().Raw()); }
};
