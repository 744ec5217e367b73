#pragma once

#include "model/LumTemplate.h"

#include <cstdio>
#include <initializer_list>

// Templates for the discontinuity sheet's tests.

inline tagItemChoiceList TestChoices(std::initializer_list<const char*> names)
{
    tagItemChoiceList list {};
    for (const char* name : names) {
        tagItemChoice& choice = list.Choices[++list.Count];
        std::snprintf(choice.Name, kChoiceNameSize, "%s", name);
        choice.LineWidth = 1;
    }
    return list;
}

// Items of every type, 16 of them; the user items come before, between and
// after the fixed ones, so that their value slots differ from their places
// among the choice items (U_LEN 0, U_WID 1, U_SORT 2, U_ATTR 3, U_A1 4,
// U_A2 5, U_TXT 6, U_NONE 7).
inline void EveryTypeTemplate(TLumTemplate& tpl)
{
    const tagItemChoiceList sort = TestChoices({ "Open", "Closed", "Hair" });
    const tagItemChoiceList attr = TestChoices({ "Clay", "Calcite" });
    tpl.Reset();
    tpl.SetTitle("Every type", 1);
    tpl.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    tpl.AddItem(ADJ_DEPTH, "Adj", ITEM_LENGTH, nullptr);
    tpl.AddItem(ELEVATION, "Elev", ITEM_LENGTH, nullptr);
    tpl.AddItem("U_LEN", "Aperture", ITEM_LENGTH, nullptr);
    tpl.AddItem(REC_STR_DIP, "Strike", ITEM_STRIKE_DIP, nullptr);
    tpl.AddItem(REC_DIR_DIP, "DipDir", ITEM_DIPDIR_DIP, nullptr);
    tpl.AddItem(REC_STR_RIGHT, "Right", ITEM_STR_RIGHT, nullptr);
    tpl.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
    tpl.AddItem("U_WID", "Width2", ITEM_WIDTH, nullptr);
    tpl.AddItem("U_SORT", "Sort", ITEM_SORT, &sort);
    tpl.AddItem("U_ATTR", "Attr", ITEM_ATTR, &attr);
    tpl.AddItem("U_A1", "Angle1", ITEM_ANGLE1, nullptr);
    tpl.AddItem("U_A2", "Angle2", ITEM_ANGLE2, nullptr);
    tpl.AddItem("U_TXT", "Remark", ITEM_STRING, nullptr);
    tpl.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
    tpl.AddItem("U_NONE", "Empty", ITEM_SORT, nullptr);
}
