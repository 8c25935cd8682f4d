#pragma once

#include <QString>

#include <algorithm>
#include <vector>

// The growable slot arrays of the data model (catalog, profile extensions, profile
// store): a slot may be empty, an empty slot is reused before the array grows, and
// sorting puts the empty slots last. Works on raw and owning pointers alike.
class TSlots
{
public:
    // Index of the first empty slot; when there is none the array grows by Growth
    // slots and the first new one is returned.
    template <class Slot>
    static int TakeEmpty(std::vector<Slot> &Slots, int Growth)
    {
        const auto Empty = std::find(Slots.begin(), Slots.end(), nullptr);
        if (Empty != Slots.end())
            return int(Empty - Slots.begin());
        const int First = int(Slots.size());
        Slots.resize(Slots.size() + size_t(Growth));
        return First;
    }

    template <class Slot>
    static int FilledCount(const std::vector<Slot> &Slots)
    {
        return int(std::count_if(Slots.begin(), Slots.end(),
                                 [](const Slot &Item) { return Item != nullptr; }));
    }

    // Stable sort by the text TextOf gives for a filled slot (ordinal, case-sensitive
    // UTF-16 comparison); empty slots go to the tail.
    template <class Slot, class TextOf>
    static void SortByText(std::vector<Slot> &Slots, TextOf Text)
    {
        std::stable_sort(Slots.begin(), Slots.end(), [&Text](const Slot &A, const Slot &B) {
            if (!A || !B)
                return A && !B;
            return QString::compare(Text(*A), Text(*B), Qt::CaseSensitive) < 0;
        });
    }

    template <class Slot, class Predicate>
    static int IndexOf(const std::vector<Slot> &Slots, Predicate Matches)
    {
        const auto Found = std::find_if(Slots.begin(), Slots.end(),
                                        [&Matches](const Slot &Item) { return Item && Matches(*Item); });
        return Found == Slots.end() ? -1 : int(Found - Slots.begin());
    }
};
