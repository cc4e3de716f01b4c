#include "core/threading/CThreadLocalStorageManager.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Mutexes.h"
#include "core/services/Services.h"
#include "core/threading/CThreadLocalStorage.h"
#include <algorithm>
#include <memory>
#include <utility>

namespace tavo {

namespace {
constexpr std::uint8_t freedMark = 1;
}

CThreadLocalStorageManager::CThreadLocalStorageManager()
    : platformSlot_(getSimpleThreadLocalStorageFactory()->createThreadLocalStorage()), mutex_(createMutex()),
      threadManager_(getThreadManager()) {}

CThreadLocalStorageManager::~CThreadLocalStorageManager() {
    while (Node* node = head_) {
        head_ = node->next;
        empty(*node);
        delete node;
    }
    freed_.clear();
    threadManager_.reset();
    mutex_.reset();
    platformSlot_.reset();
}

std::int32_t CThreadLocalStorageManager::allocateSlot() {
    CMutexLocker guard(mutex_);
    return counter_++;
}

void CThreadLocalStorageManager::freeSlot(std::int32_t slot) {
    CMutexLocker guard(mutex_);
    // A slot freed twice or never given would write past the map or release a number in use.
    if (slot < 0 || slot >= counter_)
        return;
    for (Node* node = head_; node; node = node->next)
        if (static_cast<std::int32_t>(node->entries.size()) > slot)
            clear(node->entries[slot]);
    auto isFreed = [this](std::int32_t s) { return s < static_cast<std::int32_t>(freed_.size()) && freed_[s]; };
    if (slot == counter_ - 1) {
        counter_ = slot;
        while (counter_ > 0 && isFreed(counter_ - 1)) {
            --counter_;
            freed_[counter_] = 0;
        }
        return;
    }
    if (static_cast<std::int32_t>(freed_.size()) < slot + 1)
        freed_.resize(counter_, 0);
    freed_[slot] = freedMark;
}

CThreadLocalStorageManager::Node* CThreadLocalStorageManager::currentNode() const {
    return static_cast<Node*>(platformSlot_->getValue());
}

CThreadLocalStorageManager::Node* CThreadLocalStorageManager::nodeForCurrentThread(std::int32_t slot) {
    if (slot < 0)
        return nullptr;
    Node* node = currentNode();
    if (!node) {
        auto made = std::make_unique<Node>();
        made->threadId = threadManager_->getCurrentThreadId();
        CMutexLocker guard(mutex_);
        // A node under this id belongs to an ended thread whose id was given again.
        while (Node* stale = unlink(made->threadId)) {
            empty(*stale);
            delete stale;
        }
        made->next = head_;
        head_ = made.get();
        node = made.release();
        platformSlot_->setValue(node);
    }
    if (slot >= static_cast<std::int32_t>(node->entries.size())) {
        CMutexLocker guard(mutex_);
        // A number never handed out has no entry to grow to, as freeSlot also knows.
        if (slot >= counter_)
            return nullptr;
        node->entries.resize(counter_);
    }
    return node;
}

CThreadLocalStorageManager::Entry* CThreadLocalStorageManager::existingEntry(std::int32_t slot) const {
    Node* node = currentNode();
    if (!node || slot < 0 || slot >= static_cast<std::int32_t>(node->entries.size()))
        return nullptr;
    return &node->entries[slot];
}

void CThreadLocalStorageManager::setValue(std::int32_t slot, void* value) {
    if (Node* node = nodeForCurrentThread(slot))
        node->entries[slot].value = value;
}

void* CThreadLocalStorageManager::getValue(std::int32_t slot) {
    const Entry* entry = existingEntry(slot);
    return entry ? entry->value : nullptr;
}

void CThreadLocalStorageManager::setObject(std::int32_t slot, IBase* object) {
    Node* node = nodeForCurrentThread(slot);
    if (!node)
        return;
    Entry& entry = node->entries[slot];
    if (object)
        object->addRef();
    IBase* old = std::exchange(entry.object, object);
    if (old)
        old->release();
}

IBase* CThreadLocalStorageManager::getObject(std::int32_t slot) {
    const Entry* entry = existingEntry(slot);
    return entry ? entry->object : nullptr;
}

void CThreadLocalStorageManager::removeThread(std::int64_t threadId) {
    if (threadId == callingThread)
        threadId = threadManager_->getCurrentThreadId();
    CMutexLocker guard(mutex_);
    Node* own = currentNode();
    if (own && own->threadId == threadId) {
        unlink(threadId);
        platformSlot_->setValue(nullptr);
        empty(*own);
        delete own;
        return;
    }
    for (Node* node = head_; node; node = node->next)
        if (node->threadId == threadId) {
            empty(*node);
            return;
        }
}

CThreadLocalStorageManager::Node* CThreadLocalStorageManager::unlink(std::int64_t threadId) {
    for (Node** link = &head_; *link; link = &(*link)->next)
        if ((*link)->threadId == threadId) {
            Node* node = *link;
            *link = node->next;
            return node;
        }
    return nullptr;
}

void CThreadLocalStorageManager::empty(Node& node) {
    for (Entry& entry : node.entries)
        clear(entry);
    node.entries.clear();
}

void CThreadLocalStorageManager::clear(Entry& entry) {
    entry.value = nullptr;
    if (IBase* object = std::exchange(entry.object, nullptr))
        object->release();
}

CThreadLocalStorage::CThreadLocalStorage() : manager_(getThreadLocalStorageManager()) {
    slot_ = manager_->allocateSlot();
}

CThreadLocalStorage::~CThreadLocalStorage() {
    manager_->freeSlot(slot_);
}

P<CThreadLocalStorageManager>& createThreadLocalStorageManager(P<CThreadLocalStorageManager>& service) {
    service = makeP<CThreadLocalStorageManager>();
    return service;
}

P<CThreadLocalStorageManager>& getThreadLocalStorageManager() {
    static const char key = 0;
    return getService<CThreadLocalStorageManager>(&key, createThreadLocalStorageManager);
}

P<CThreadLocalStorage>& createThreadLocalStorage(P<CThreadLocalStorage>& service) {
    service = makeP<CThreadLocalStorage>();
    return service;
}

P<CThreadLocalStorage>& getThreadLocalStorage() {
    static const char key = 0;
    return getService<CThreadLocalStorage>(&key, createThreadLocalStorage);
}

} // namespace tavo
