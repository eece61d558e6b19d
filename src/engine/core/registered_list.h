// The components a service keeps track of, in the order they came, each added and removed in
// constant time: a removal leaves a hole that the next read closes, so removing any number of them
// (a scene going, a world torn down) costs one pass. Adding one already listed changes nothing.
// Nothing is removed while the list is being read.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class RegisteredList {
  public:
    void add(T& item) {
        if (!at_.try_emplace(&item, items_.size()).second) return;
        items_.push_back(&item);
    }
    void remove(T& item) {
        auto it = at_.find(&item);
        if (it == at_.end()) return;
        items_[it->second] = nullptr;
        at_.erase(it);
        // Also closed here once they are many, for lists nobody reads (headless runs).
        if (++holes_ > 32 && holes_ * 2 > items_.size()) close_holes();
    }
    const std::vector<T*>& list() const {
        if (holes_) close_holes();
        return items_;
    }
    void clear() {
        items_ = {};
        at_ = {};
        holes_ = 0;
    }

  private:
    void close_holes() const {
        std::size_t kept = 0;
        for (T* item : items_)
            if (item) {
                at_[item] = kept;
                items_[kept++] = item;
            }
        items_.resize(kept);
        holes_ = 0;
    }
    mutable std::vector<T*> items_;
    mutable std::unordered_map<const T*, std::size_t> at_;
    mutable std::size_t holes_ = 0;
};

}  // namespace engine
