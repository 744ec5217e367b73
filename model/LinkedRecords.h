#pragma once

#include <cstdint>
#include <vector>

// The positions of a store's records whose link of one kind is set, in
// ascending order: found by one scan when first asked for and kept while
// the store changes only through the shifts of that link, so a shift looks
// at the linked records alone. The owning store forgets it on every other
// change (and whenever it hands its list out).
class TLinkedRecords {
public:
    void Forget()
    {
        known_ = false;
        positions_.clear();
    }

    // `linkAt(p)` reads the link of the record at position p of `count`.
    template <class LinkAt> const std::vector<int32_t>& Positions(int32_t count, LinkAt linkAt)
    {
        if (!known_) {
            for (int32_t p = 1; p <= count; ++p)
                if (linkAt(p) != 0)
                    positions_.push_back(p);
            known_ = true;
        }
        return positions_;
    }

    // Applies `rule` (old link to new link) to the link of every record,
    // through `linkAt` and `setLink(p, link)`, writing only changed links.
    // A rule that gives an unset link a number must look at every record;
    // any other looks at the linked ones alone.
    template <class LinkAt, class SetLink, class Rule>
    void Shift(int32_t count, LinkAt linkAt, SetLink setLink, Rule rule)
    {
        if (rule(0) != 0) {
            for (int32_t p = 1; p <= count; ++p) {
                const int32_t link = linkAt(p);
                if (rule(link) != link)
                    setLink(p, rule(link));
            }
            Forget();
            return;
        }
        Positions(count, linkAt);
        std::size_t kept = 0;
        for (const int32_t p : positions_) {
            const int32_t link = linkAt(p);
            const int32_t moved = rule(link);
            if (moved != link)
                setLink(p, moved);
            if (moved != 0)
                positions_[kept++] = p;
        }
        positions_.resize(kept);
    }

private:
    bool known_ = false;
    std::vector<int32_t> positions_;
};
