#pragma once

#include "files/Vnexport.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A choice list of the names given, with their properties in order.
inline tagItemChoiceList Choices(
    std::initializer_list<const char*> names, std::initializer_list<int> properties = {})
{
    tagItemChoiceList list {};
    for (const char* name : names) {
        tagItemChoice& c = list.Choices[++list.Count];
        std::strcpy(c.Name, name);
        std::strncpy(c.ShortName, name, sizeof c.ShortName - 1);
        c.LineType = 0;
        c.LineWidth = 1;
    }
    int k = 1;
    for (int p : properties)
        list.Choices[k++].Property = p;
    return list;
}

// Depth, attitude and width items, a SORT item of twelve choices, a user
// LENGTH item and an ATTR item: the three user values go to STR fields 4, 6
// and 7; field 8 has no item.
inline void StrLayout(TLumTemplate& t)
{
    const tagItemChoiceList twelve
        = Choices({ "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11", "c12" });
    const tagItemChoiceList filling = Choices({ "Clay", "Calcite" });
    t.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    t.AddItem(ADJ_DEPTH, "Adjusted", ITEM_LENGTH, nullptr);
    t.AddItem(REC_STR_DIP, "Strike/Dip", ITEM_STRIKE_DIP, nullptr);
    t.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
    t.AddItem("ATR_SORT", "Sort", ITEM_SORT, &twelve);
    t.AddItem("ATR_LEN", "Length", ITEM_LENGTH, nullptr);
    t.AddItem("ATR_FILL", "Filling", ITEM_ATTR, &filling);
    t.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
}

// A document's discontinuities, comments and template as the exchange unit
// reads them, without a data manager.
struct ExchangeDocument {
    ExchangeDocument() = default;
    explicit ExchangeDocument(const std::function<void(TLumTemplate&)>& fill)
    {
        TLumTemplate source;
        fill(source);
        SetLayout(source);
    }

    void SetLayout(const TLumTemplate& source)
    {
        layout.Assign(source);
        store.SetTemplate(layout);
    }
    // values: one per user item, in template order (choices and integers
    // as integers, reals as reals by the item's type).
    int Add(double depth, int dipDirection, int dip, double width, std::vector<double> values = {},
        const char* comment = nullptr)
    {
        tagDiscontinuityRecord r {};
        r.recordedDepth = depth;
        r.adjustedDepth = depth + 0.2;
        r.dipDirection = dipDirection;
        r.dip = dip;
        r.widthValue = width;
        for (std::size_t k = 0; k < values.size(); ++k) {
            const int type = store.UserItemTypes()[k];
            if (type == ITEM_LENGTH || type == ITEM_WIDTH)
                r.userValues[k].real = values[k];
            else
                r.userValues[k].integer = static_cast<int32_t>(values[k]);
        }
        if (comment != nullptr) {
            // Added in depth order, so earlier numbers stay.
            tagCommentRecord c {};
            c.recordedDepth1 = c.adjustedDepth1 = c.recordedDepth2 = c.adjustedDepth2 = depth;
            std::strncpy(c.text, comment, sizeof c.text - 1);
            r.commentLink = comments.AddRecord(c);
        }
        return store.AddRecord(r);
    }
    TExchangeDocument Source(int widthDecimals = 2)
    {
        TExchangeDocument d;
        d.discontinuities = &store;
        d.comments = &comments;
        d.layout = &layout;
        d.title = title;
        d.widthDecimals = widthDecimals;
        d.fileVersion = 405;
        d.elevationAtDepth = [](double depth) { return 100.0 - depth; };
        return d;
    }
    TImportTarget Target() { return ImportTargetOf(store, layout); }
    std::vector<int32_t> Values(int n)
    {
        tagDiscontinuityRecord r {};
        store.GetRecord(n, r);
        std::vector<int32_t> v;
        for (int k = 0; k < store.UserItemCount(); ++k)
            v.push_back(r.userValues[k].integer);
        return v;
    }

    TLumTemplate layout;
    TDiscontinuityManager store { nullptr };
    TCommentManager comments { nullptr };
    // Shift-JIS "Hole 表-1": the trail byte of 表 is 0x5C.
    std::string title = "Hole \x95\x5c-1";
};

inline std::string Lines(std::initializer_list<std::string> lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}
