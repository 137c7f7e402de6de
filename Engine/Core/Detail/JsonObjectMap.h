/*
 * Keeps an object's entries in one vector of pairs and gives it the map-style interface that
 * nlohmann's basic_json calls. Access by key is a linear scan for an equal key, and adding,
 * reading, counting and erasing by key build on find. emplace and insert scan before they add, so
 * a key already present keeps its value, while the constructors take their input unchecked. Since
 * storage is one vector, growing or erasing can invalidate iterators and references taken earlier.
 */
#pragma once
// The object type behind engine::Json: keys in insertion order, like the library's own ordered
// map, but with entries whose keys are not const. A const key makes an entry impossible to move,
// so every time an object's list grew it copied each earlier value whole; a stored file whose
// first value was deep and followed by a second key then copied it recursively until the stack
// ran out. Entries that move make growing a list cheap at any depth.

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine::detail {

// basic_json hands its object type four arguments. The ordering and the allocator are accepted to
// fit that shape and have no effect: entries stay in insertion order and the vector uses its
// default allocator.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class IgnoredAllocator = std::allocator<std::pair<const Key, T>>>
struct JsonObjectMap : std::vector<std::pair<Key, T>> {
    using key_type = Key;
    using mapped_type = T;
    using Container = std::vector<std::pair<Key, T>>;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using size_type = typename Container::size_type;
    using value_type = typename Container::value_type;
    using key_compare = std::equal_to<>;

    // True for types that can be compared with a Key as they are, such as a string_view with a
    // string, so a lookup need not build a Key first. This relies on key_compare being
    // transparent, which std::equal_to<> is.
    template <class K>
    static constexpr bool kUsableKey =
        nlohmann::detail::is_usable_as_key_type<key_compare, key_type, K>::value;

    JsonObjectMap() = default;
    // Takes the pairs as they come, without looking for equal keys; find then reaches just the
    // first of them.
    template <class It>
    JsonObjectMap(It first, It last) : Container(first, last) {}
    JsonObjectMap(std::initializer_list<value_type> init) : Container(init) {}

    template <class K>
    iterator find(const K& key) {
        for (auto it = this->begin(); it != this->end(); ++it)
            if (it->first == key) return it;
        return this->end();
    }
    template <class K>
    const_iterator find(const K& key) const {
        for (auto it = this->begin(); it != this->end(); ++it)
            if (it->first == key) return it;
        return this->end();
    }
    // Naming the template argument picks the template above; a plain find(key) would choose this
    // overload again and recurse without end.
    iterator find(const key_type& key) { return find<key_type>(key); }
    const_iterator find(const key_type& key) const { return find<key_type>(key); }

    // A duplicate key leaves both the stored value and `t` untouched and returns the existing
    // entry with false: where a holds 1, emplacing a with 2 keeps 1.
    std::pair<iterator, bool> emplace(const key_type& key, T&& t) {
        if (auto it = find(key); it != this->end()) return {it, false};
        Container::emplace_back(key, std::move(t));
        return {std::prev(this->end()), true};
    }
    template <class K, std::enable_if_t<kUsableKey<K>, int> = 0>
    std::pair<iterator, bool> emplace(K&& key, T&& t) {
        if (auto it = find(key); it != this->end()) return {it, false};
        Container::emplace_back(std::forward<K>(key), std::move(t));
        return {std::prev(this->end()), true};
    }

    // Adds a default value for a missing key. Adding another key can move the entries, so don't
    // hold the returned reference across one.
    T& operator[](const key_type& key) { return emplace(key, T{}).first->second; }
    template <class K, std::enable_if_t<kUsableKey<K>, int> = 0>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    // A const map can't add the key, so a missing one throws std::out_of_range through at.
    const T& operator[](const key_type& key) const { return at(key); }
    template <class K, std::enable_if_t<kUsableKey<K>, int> = 0>
    const T& operator[](K&& key) const {
        return at(key);
    }

    T& at(const key_type& key) { return AtOrThrow(find(key)); }
    const T& at(const key_type& key) const { return AtOrThrow(find(key)); }
    template <class K, std::enable_if_t<kUsableKey<K>, int> = 0>
    T& at(K&& key) {
        return AtOrThrow(find(key));
    }
    template <class K, std::enable_if_t<kUsableKey<K>, int> = 0>
    const T& at(K&& key) const {
        return AtOrThrow(find(key));
    }

    size_type erase(const key_type& key) { return EraseKey(key); }
    template <class K, std::enable_if_t<kUsableKey<K>, int> = 0>
    size_type erase(K&& key) {
        return EraseKey(key);
    }
    iterator erase(iterator pos) { return Container::erase(pos); }
    iterator erase(iterator first, iterator last) { return Container::erase(first, last); }

    size_type count(const key_type& key) const { return find(key) != this->end() ? 1 : 0; }
    template <class K, std::enable_if_t<kUsableKey<K>, int> = 0>
    size_type count(K&& key) const {
        return find(key) != this->end() ? 1 : 0;
    }

    std::pair<iterator, bool> insert(value_type&& value) {
        return emplace(std::move(value.first), std::move(value.second));
    }
    std::pair<iterator, bool> insert(const value_type& value) {
        if (auto it = find(value.first); it != this->end()) return {it, false};
        Container::push_back(value);
        return {std::prev(this->end()), true};
    }
    // Inserts one by one, so of two equal keys in the range the first wins.
    template <class InputIt,
              class = std::enable_if_t<std::is_convertible_v<
                  typename std::iterator_traits<InputIt>::iterator_category, std::input_iterator_tag>>>
    void insert(InputIt first, InputIt last) {
        for (auto it = first; it != last; ++it)
            insert(*it);
    }

private:
    T& AtOrThrow(iterator it) {
        if (it == this->end()) throw std::out_of_range("key not found");
        return it->second;
    }
    const T& AtOrThrow(const_iterator it) const {
        if (it == this->end()) throw std::out_of_range("key not found");
        return it->second;
    }
    template <class K>
    size_type EraseKey(const K& key) {
        auto it = find(key);
        if (it == this->end()) return 0;
        // Later entries move down to close the gap, which keeps their order.
        Container::erase(it);
        return 1;
    }
};

}  // namespace engine::detail
