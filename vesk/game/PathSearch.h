#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace game
{

// A* over a user state, stepped by the caller until it succeeds or fails. The open list is a
// binary heap on f with its own push, pop and rebuild, and both lists are scanned in array order,
// so the same board always gives the same path, ties included. Nodes come from a fixed pool that
// is allocated once; Reset hands it to the next search as new.
//
// The state type provides:
//     bool IsSameState(const State& other) const;
//     float GoalDistanceEstimate(const State& goal) const;
//     float GetCost(const State& successor) const;
//     void GetSuccessors(PathSearch<State>& search, const State* parent) const; // AddSuccessor
template <class State> class PathSearch
{
public:
    enum : uint32_t
    {
        SEARCH_STATE_NOT_INITIALISED = 0,
        SEARCH_STATE_SEARCHING = 1,
        SEARCH_STATE_SUCCEEDED = 2,
        SEARCH_STATE_FAILED = 3,
        SEARCH_STATE_OUT_OF_MEMORY = 4, // reserved: a full pool only drops successors
        SEARCH_STATE_INVALID = 5,
    };

    struct Node
    {
        Node* parent = nullptr;
        Node* child = nullptr; // set along the solution only
        float g = 0.0f;
        float h = 0.0f;
        float f = 0.0f;
        State state;
        Node* poolPrev = nullptr;
        Node* poolNext = nullptr;
    };

    // A fixed block of nodes: a taken node comes from the head of the free list, a freed one goes
    // back to its head (last freed, first reused).
    class NodePool
    {
    public:
        explicit NodePool(size_t capacity)
            : m_block(std::make_unique<Node[]>(capacity)), m_capacity(capacity)
        {
            Reset();
        }

        // Every node free again, in the order of a new pool.
        void Reset()
        {
            for (size_t i = 0; i < m_capacity; ++i)
            {
                m_block[i].poolPrev = nullptr;
                m_block[i].poolNext = i + 1 < m_capacity ? &m_block[i + 1] : nullptr;
            }
            m_free = m_capacity > 0 ? &m_block[0] : nullptr;
            m_used = nullptr;
        }

        // Null when every node is taken.
        Node* Take()
        {
            Node* node = m_free;
            if (!node)
                return nullptr;
            m_free = node->poolNext;
            node->poolPrev = nullptr;
            node->poolNext = m_used;
            if (m_used)
                m_used->poolPrev = node;
            m_used = node;
            node->parent = node->child = nullptr;
            node->g = node->h = node->f = 0.0f;
            node->state = State();
            return node;
        }

        void Free(Node* node)
        {
            if (node->poolPrev)
                node->poolPrev->poolNext = node->poolNext;
            else
                m_used = node->poolNext;
            if (node->poolNext)
                node->poolNext->poolPrev = node->poolPrev;
            node->poolPrev = nullptr;
            node->poolNext = m_free;
            m_free = node;
        }

    private:
        std::unique_ptr<Node[]> m_block;
        size_t m_capacity = 0;
        Node* m_free = nullptr;
        Node* m_used = nullptr;
    };

    explicit PathSearch(size_t poolSize = 1000) : m_pool(poolSize) {}
    PathSearch(const PathSearch&) = delete;
    PathSearch& operator=(const PathSearch&) = delete;

    // Forgets the search so far: the next one starts on the whole pool.
    void Reset()
    {
        m_pool.Reset();
        open.clear();
        closed.clear();
        successors.clear();
        start = goal = nullptr;
        m_State = SEARCH_STATE_NOT_INITIALISED;
    }

    // Starts a search; the pool must have room for the two nodes.
    void SetStartAndGoalStates(const State& from, const State& to)
    {
        start = m_pool.Take();
        goal = m_pool.Take();
        assert(start && goal);
        start->state = from;
        goal->state = to;
        m_State = SEARCH_STATE_SEARCHING;
        start->g = 0.0f;
        start->h = start->state.GoalDistanceEstimate(goal->state);
        start->f = start->h;
        start->parent = nullptr;
        PushHeap(start);
    }

    // One expansion; the caller repeats it while it answers SEARCH_STATE_SEARCHING.
    uint32_t Step()
    {
        assert((m_State > SEARCH_STATE_NOT_INITIALISED) && (m_State < SEARCH_STATE_INVALID));
        if (m_State == SEARCH_STATE_SUCCEEDED || m_State == SEARCH_STATE_FAILED)
            return m_State;
        if (open.empty())
        {
            FreeListedNodes(false);
            m_State = SEARCH_STATE_FAILED;
            return m_State;
        }
        Node* n = PopHeap();
        if (n->state.IsSameState(goal->state))
        {
            LinkSolution(n);
            FreeListedNodes(true);
            m_State = SEARCH_STATE_SUCCEEDED;
            return m_State;
        }
        successors.clear();
        n->state.GetSuccessors(*this, n->parent ? &n->parent->state : nullptr);
        for (Node* s : successors)
            Consider(n, s);
        closed.push_back(n);
        return m_State;
    }

    // Called by the state's GetSuccessors; false when the pool has no node left for it.
    bool AddSuccessor(const State& state)
    {
        Node* node = m_pool.Take();
        if (!node)
            return false;
        node->state = state;
        successors.push_back(node);
        return true;
    }

    // The states from the start to the goal once the search succeeded; empty otherwise.
    std::vector<State> GetSolution() const
    {
        std::vector<State> states;
        if (m_State != SEARCH_STATE_SUCCEEDED)
            return states;
        for (const Node* node = start; node; node = node->child)
            states.push_back(node->state);
        return states;
    }

    uint32_t GetState() const { return m_State; }

    std::vector<Node*> open;
    std::vector<Node*> closed;
    std::vector<Node*> successors;
    Node* start = nullptr;
    Node* goal = nullptr;

private:
    // The goal takes the found node's place at the end of the chain of child links.
    void LinkSolution(Node* found)
    {
        goal->parent = found->parent;
        goal->g = found->g;
        if (found == start)
            return;
        m_pool.Free(found);
        Node* child = goal;
        Node* parent = goal->parent;
        while (child != start)
        {
            parent->child = child;
            child = parent;
            parent = parent->parent;
        }
    }

    void Consider(Node* n, Node* s)
    {
        const float newG = n->g + n->state.GetCost(s->state);
        const auto openFound = Find(open, s->state);
        if (openFound != open.end() && (*openFound)->g <= newG)
        {
            m_pool.Free(s);
            return;
        }
        const auto closedFound = Find(closed, s->state);
        if (closedFound != closed.end() && (*closedFound)->g <= newG)
        {
            m_pool.Free(s);
            return;
        }
        s->parent = n;
        s->g = newG;
        s->h = s->state.GoalDistanceEstimate(goal->state);
        s->f = s->g + s->h;
        if (closedFound != closed.end())
        {
            m_pool.Free(*closedFound);
            closed.erase(closedFound);
        }
        if (openFound != open.end())
        {
            m_pool.Free(*openFound);
            open.erase(openFound);
            MakeHeap();
        }
        PushHeap(s);
    }

    static typename std::vector<Node*>::iterator Find(std::vector<Node*>& list, const State& state)
    {
        auto it = list.begin();
        while (it != list.end() && !(*it)->state.IsSameState(state))
            ++it;
        return it;
    }

    // After success the nodes of the solution chain keep their places.
    void FreeListedNodes(bool keepLinked)
    {
        for (std::vector<Node*>* list : {&open, &closed})
        {
            for (Node* node : *list)
                if (!keepLinked || !node->child)
                    m_pool.Free(node);
            list->clear();
        }
    }

    // A parent whose f is greater than the node's sinks below it; an equal f stays above.
    static bool Above(const Node* a, const Node* b) { return a->f > b->f; }

    void PushHeap(Node* node)
    {
        open.push_back(node);
        SiftUp(static_cast<ptrdiff_t>(open.size()) - 1, 0, node);
    }

    Node* PopHeap()
    {
        Node* top = open.front();
        Node* last = open.back();
        open.pop_back();
        if (!open.empty())
            SiftDown(0, static_cast<ptrdiff_t>(open.size()), last);
        return top;
    }

    void MakeHeap()
    {
        const auto length = static_cast<ptrdiff_t>(open.size());
        if (length < 2)
            return;
        for (ptrdiff_t parent = (length - 2) / 2; parent >= 0; --parent)
            SiftDown(parent, length, open[static_cast<size_t>(parent)]);
    }

    Node*& At(ptrdiff_t index) { return open[static_cast<size_t>(index)]; }

    void SiftUp(ptrdiff_t hole, ptrdiff_t top, Node* value)
    {
        ptrdiff_t parent = (hole - 1) / 2;
        while (hole > top && Above(At(parent), value))
        {
            At(hole) = At(parent);
            hole = parent;
            parent = (hole - 1) / 2;
        }
        At(hole) = value;
    }

    // Opens a hole at the index, moves it down to the bottom promoting the right child unless the
    // left one is smaller, then lets the value rise from there, no higher than the index.
    void SiftDown(ptrdiff_t hole, ptrdiff_t length, Node* value)
    {
        const ptrdiff_t top = hole;
        ptrdiff_t child = hole;
        while (child < (length - 1) / 2)
        {
            child = 2 * (child + 1);
            if (Above(At(child), At(child - 1)))
                --child;
            At(hole) = At(child);
            hole = child;
        }
        if ((length & 1) == 0 && child == (length - 2) / 2)
        {
            child = 2 * (child + 1);
            At(hole) = At(child - 1);
            hole = child - 1;
        }
        SiftUp(hole, top, value);
    }

    uint32_t m_State = SEARCH_STATE_NOT_INITIALISED;
    NodePool m_pool;
};

} // namespace game
