#pragma once

#include "kernel/lang/extensions.h"
#include "platform/engine.h"

namespace Norvane::Core {

class DuplicateItemException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ItemNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An unbalanced search tree of unique elements, ordered by their `<=>`. A failed search gives the default value.
template <class T>
class BinaryTree {
public:
    BinaryTree() = default;
    BinaryTree(const BinaryTree&) = delete;
    ~BinaryTree() { Clear(); }

    bool IsEmpty() const { return !_root; }
    int NodeCount() const { return _nodeCount; }
    int Count() const { return _nodeCount; }

    void Insert(T data) {
        Link& place = PlaceOf(data, _root);
        if (place) throw DuplicateItemException("Duplicated item " + TextOf(data));
        place = std::make_unique<BinaryNode>(BinaryNode{.data = std::move(data)});
        ++_nodeCount;
    }
    void Remove(const T& data) {
        Link& place = PlaceOf(data, _root);
        if (!place) throw ItemNotFoundException("Not found" + TextOf(data));
        if (!place->left || !place->right) return Unlink(place);
        Link& successor = Outermost(place->right, &BinaryNode::left);
        place->data = std::move(successor->data);
        Unlink(successor);
    }
    void RemoveMin() {
        if (_root) Unlink(Outermost(_root, &BinaryNode::left));
    }
    /// Node by node, since a long chain would overflow the stack if its nodes destroyed each other.
    void Clear() {
        while (_root) {
            if (Link left = std::move(_root->left)) {
                _root->left = std::exchange(left->right, nullptr);
                left->right = std::move(_root);
                _root = std::move(left);
            } else {
                Unlink(_root);
            }
        }
    }

    T Find(const T& data) const { return ElementAt(PlaceOf(data, _root)); }
    T FindMin() const { return ElementAt(Outermost(_root, &BinaryNode::left)); }
    T FindMax() const { return ElementAt(Outermost(_root, &BinaryNode::right)); }

private:
    struct BinaryNode;
    using Link = std::unique_ptr<BinaryNode>;
    struct BinaryNode {
        Link left, right;
        T data;
    };

    static T ElementAt(const Link& node) { return node ? node->data : T{}; }
    /// The link that holds the element, or the empty one where it belongs.
    static auto& PlaceOf(const T& data, auto& top) {
        auto* link = &top;
        while (*link) {
            const auto order = data <=> (*link)->data;
            if (order == 0) break;
            link = order < 0 ? &(*link)->left : &(*link)->right;
        }
        return *link;
    }
    static auto& Outermost(auto& top, Link BinaryNode::* side) {
        auto* link = &top;
        while (*link && link->get()->*side) link = &(link->get()->*side);
        return *link;
    }
    /// Of a node with at most one child.
    void Unlink(Link& link) {
        const Link node = std::move(link);
        link = std::move(node->left ? node->left : node->right);
        --_nodeCount;
    }

    Link _root;
    int _nodeCount = 0;
};

}  // namespace Norvane::Core
