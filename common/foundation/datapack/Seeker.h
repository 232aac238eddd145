#pragma once
// A small query pipeline over a tree: it starts at one node, passes it through
// a chain of steps (go to the children, to all descendants, keep only nodes
// that match, stop after the first) and hands every node that reaches the end
// to a visitor. Steps call each other, so nodes flow one at a time in the
// order of the tree walk and no lists are built in between.
//
// A step receives a node and the continuation into the rest of the chain. It
// calls the continuation for every node it lets through or produces; when the
// continuation returns false the step returns false at once, which ends the
// whole query.
//
// Self is the derived seeker, so that its own steps chain after the shared ones.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <typename T, typename Self = void>
class Seeker
{
public:
    using Node = T;
    using Next = std::function<bool(const T &)>;
    using Step = std::function<bool(const T &, const Next &)>;
    using Predicate = std::function<bool(const T &)>;
    using SelfType = std::conditional_t<std::is_void_v<Self>, Seeker, Self>;

    struct FilterNode
    {
        Step step;
        Next next;
    };

    explicit Seeker(T start) : m_root(std::make_shared<FilterNode>()), m_tail(m_root)
    {
        appendStep([start = std::move(start)](const T &, const Next &next) { return next(start); });
    }

    SelfType &addStep(Step step)
    {
        appendStep(std::move(step));
        return self();
    }

    // Passes the nodes for which the predicate is `keep`.
    SelfType &filter(Predicate predicate, bool keep = true)
    {
        return addStep([predicate = std::move(predicate), keep](const T &value, const Next &next) {
            return predicate(value) == keep ? next(value) : true;
        });
    }

    // The first node to reach this point ends the query after it was passed on.
    SelfType &stopAfterFirst()
    {
        return addStep([](const T &value, const Next &next) {
            next(value);
            return false;
        });
    }

    // Runs the query; true when it ran to its end, false when a step stopped it.
    bool forEach(std::function<void(const T &)> visitor)
    {
        m_tail->next = [visitor = std::move(visitor)](const T &value) {
            visitor(value);
            return true;
        };
        // The first step ignores its input and starts at the start node.
        return m_root->next(T{});
    }

    // True when the first predicate is true, else when the second is.
    static Predicate either(Predicate first, Predicate second)
    {
        return [first = std::move(first), second = std::move(second)](const T &value) {
            return first(value) || second(value);
        };
    }

protected:
    SelfType &self() { return static_cast<SelfType &>(*this); }

    void appendStep(Step step)
    {
        auto node = std::make_shared<FilterNode>();
        node->step = std::move(step);
        // The node's own continuation is filled in later (the next step or
        // the visitor), so it is looked up when the query runs.
        m_tail->next = [node](const T &value) { return node->step(value, node->next); };
        m_tail = node;
    }

    std::shared_ptr<FilterNode> m_root;
    std::shared_ptr<FilterNode> m_tail;
};
