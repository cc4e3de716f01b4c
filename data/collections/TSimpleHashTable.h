#pragma once
#include "core/text/String.h"
#include <cstdint>
#include <memory>
#include <utility>

namespace tavo {

/// A chained hash table over String keys (IString::hashCode, exact equality). New nodes go to the head
/// of their chain; the bucket count starts at 10 and doubles when an insertion would bring the entry
/// count to 0.8 of it. Its order of iteration (buckets ascending, each chain from its head) is what
/// callers see.
template <class Value>
class TSimpleHashTable {
public:
    static constexpr double loadFactor = 0.8;
    static constexpr double growthFactor = 2.0;
    static constexpr std::int32_t initialBucketCount = 10;

    struct Node {
        std::uint32_t hash = 0;
        String key;
        Value value;
        Node* next = nullptr;
    };

    TSimpleHashTable() = default;
    TSimpleHashTable(const TSimpleHashTable&) = delete;
    TSimpleHashTable& operator=(const TSimpleHashTable&) = delete;
    ~TSimpleHashTable() { clear(); }

    std::int32_t bucketCount() const { return bucketCount_; }
    std::int32_t entryCount() const { return entryCount_; }

    Value* find(const String& key) const {
        Node* node = findNode(key, hashOf(key));
        return node ? &node->value : nullptr;
    }

    /// Adds a node for a key that is not in the table yet.
    Value& insert(const String& key, Value value) {
        const std::uint32_t hash = hashOf(key);
        if (static_cast<double>(entryCount_ + 1) >= bucketCount_ * loadFactor)
            grow();
        Node*& head = buckets_[hash % static_cast<std::uint32_t>(bucketCount_)];
        head = new Node{hash, key, std::move(value), head};
        ++entryCount_;
        return head->value;
    }

    bool remove(const String& key) {
        if (bucketCount_ == 0)
            return false;
        const std::uint32_t hash = hashOf(key);
        for (Node** link = &buckets_[hash % static_cast<std::uint32_t>(bucketCount_)]; *link; link = &(*link)->next) {
            Node* node = *link;
            if (node->hash == hash && node->key == key) {
                *link = node->next;
                delete node;
                --entryCount_;
                return true;
            }
        }
        return false;
    }

    /// Frees every node and the bucket array.
    void clear() {
        for (std::int32_t b = 0; b < bucketCount_; ++b)
            for (Node* node = buckets_[b]; node;) {
                Node* next = node->next;
                delete node;
                node = next;
            }
        buckets_.reset();
        bucketCount_ = 0;
        entryCount_ = 0;
    }

    /// Visits every node in the table's order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (std::int32_t b = 0; b < bucketCount_; ++b)
            for (const Node* node = buckets_[b]; node; node = node->next)
                visit(*node);
    }

private:
    static std::uint32_t hashOf(const String& key) { return static_cast<std::uint32_t>(key->hashCode()); }

    Node* findNode(const String& key, std::uint32_t hash) const {
        if (bucketCount_ == 0)
            return nullptr;
        for (Node* node = buckets_[hash % static_cast<std::uint32_t>(bucketCount_)]; node; node = node->next)
            if (node->hash == hash && node->key == key)
                return node;
        return nullptr;
    }

    void grow() {
        std::int32_t count = initialBucketCount;
        if (bucketCount_ > 0) {
            count = static_cast<std::int32_t>(bucketCount_ * growthFactor);
            if (count <= bucketCount_)
                count = bucketCount_ + 1;
        }
        auto buckets = std::make_unique<Node*[]>(static_cast<std::size_t>(count));
        for (std::int32_t b = 0; b < bucketCount_; ++b)
            for (Node* node = buckets_[b]; node;) {
                Node* next = node->next;
                Node*& head = buckets[node->hash % static_cast<std::uint32_t>(count)];
                node->next = head;
                head = node;
                node = next;
            }
        buckets_ = std::move(buckets);
        bucketCount_ = count;
    }

    std::unique_ptr<Node*[]> buckets_;
    std::int32_t bucketCount_ = 0;
    std::int32_t entryCount_ = 0;
};

} // namespace tavo
