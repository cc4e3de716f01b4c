#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/threading/IMutex.h"
#include "core/threading/ISimpleThreadLocalStorage.h"
#include "core/threading/IThreadManager.h"
#include <cstdint>
#include <vector>

namespace tavo {

/// Numbers the per-thread variables and keeps one node of values for each thread that stored
/// one, found through a single platform slot. Each thread reads and writes its own node without
/// the lock; the lock guards the numbering, the node list and the growth and clearing of nodes.
class CThreadLocalStorageManager : public CObject {
public:
    /// Stands for the calling thread in removeThread.
    static constexpr std::int64_t callingThread = -1;

    CThreadLocalStorageManager();
    ~CThreadLocalStorageManager() override;
    CThreadLocalStorageManager(const CThreadLocalStorageManager&) = delete;
    CThreadLocalStorageManager& operator=(const CThreadLocalStorageManager&) = delete;

    /// A freed number comes back only once every number above it is freed too.
    std::int32_t allocateSlot();
    /// Clears the slot on every thread, releasing the objects in it; a slot not handed out is ignored.
    void freeSlot(std::int32_t slot);
    /// The four accessors ignore a slot that was never handed out (a store does nothing, a read gives null).
    void setValue(std::int32_t slot, void* value);
    void* getValue(std::int32_t slot);
    void setObject(std::int32_t slot, IBase* object);
    IBase* getObject(std::int32_t slot);
    /// Drops a thread's values. The calling thread's node is freed; another thread's is only
    /// emptied, since that thread may still reach it.
    void removeThread(std::int64_t threadId);

    /// The number of slots handed out and not given back from the top.
    std::int32_t slotCount() const { return counter_; }

private:
    struct Entry {
        void* value = nullptr;
        IBase* object = nullptr;
    };
    struct Node {
        std::int64_t threadId = 0;
        std::vector<Entry> entries;
        Node* next = nullptr;
    };

    Node* currentNode() const;
    /// The calling thread's node, made or grown for the slot; none for a slot that was never handed out.
    Node* nodeForCurrentThread(std::int32_t slot);
    /// The calling thread's entry for the slot, when it has one.
    Entry* existingEntry(std::int32_t slot) const;
    Node* unlink(std::int64_t threadId);
    static void empty(Node& node);
    static void clear(Entry& entry);

    P<ISimpleThreadLocalStorage> platformSlot_;
    P<IMutex> mutex_;
    P<IThreadManager> threadManager_;
    Node* head_ = nullptr;
    std::int32_t counter_ = 0;
    std::vector<std::uint8_t> freed_;
};

} // namespace tavo
