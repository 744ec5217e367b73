#pragma once

#include <cstddef>
#include <cstdint>

// Buffer sizes of the template's texts, terminator included.
inline constexpr std::size_t kTemplateHeaderSize = 128;
inline constexpr std::size_t kTemplateNameSize = 266;
inline constexpr std::size_t kTemplateTitleSize = 66;
inline constexpr std::size_t kItemTextSize = 33;
inline constexpr std::size_t kChoiceNameSize = 33;
inline constexpr std::size_t kChoiceShortNameSize = 15;
inline constexpr int kMaxTemplateItems = 32;
inline constexpr int kMaxItemChoices = 32;

// Type code of a template item; 5, 6 and 7 are also the codes of the
// orientation notations. Held as a plain 32-bit integer, so a template read
// from a file may hold other values.
enum TItemType : int32_t {
    ITEM_LENGTH = 1,
    ITEM_WIDTH = 2,
    ITEM_SORT = 3,
    ITEM_ATTR = 4,
    ITEM_STRIKE_DIP = 5,
    ITEM_DIPDIR_DIP = 6,
    ITEM_STR_RIGHT = 7,
    ITEM_ANGLE1 = 8,
    ITEM_ANGLE2 = 9,
    ITEM_STRING = 10,
};

// "LENGTH" .. "STRING" for the codes 1..10, null for any other value.
const char* ItemTypeKeyword(int type);

// Identifiers of the items that stand for values every discontinuity holds.
inline constexpr char REC_DEPTH[] = "REC_DEPTH";
inline constexpr char ADJ_DEPTH[] = "ADJ_DEPTH";
inline constexpr char REC_STR_DIP[] = "REC_STR_DIP";
inline constexpr char REC_DIR_DIP[] = "REC_DIR_DIP";
inline constexpr char REC_STR_RIGHT[] = "REC_STR_RIGHT";
inline constexpr char REC_WIDTH[] = "REC_WIDTH";
inline constexpr char WRT_COMMENT[] = "WRT_COMMENT";
inline constexpr char ELEVATION[] = "ELEVATION";

// Fixed kind of an identifier (REC_DEPTH 1, ADJ_DEPTH 2, REC_STR_DIP 5,
// REC_DIR_DIP 6, REC_STR_RIGHT 7, REC_WIDTH 8, WRT_COMMENT 12, ELEVATION 13),
// compared byte for byte; -1 for a user item (and for null).
int FixedItemKind(const char* identifier);

struct TLumTemplate;

// The value slot of template item n (1-based) in a discontinuity record:
// its place (0-based) among the items without a fixed identifier, in
// template order; -1 for a fixed item or an n outside the items.
int UserValueSlot(const TLumTemplate& source, int n);

// One choice of a SORT or ATTR item. Layout shared with add-ons and files.
struct tagItemChoice {
    char Name[kChoiceNameSize];
    char ShortName[kChoiceShortNameSize];
    int32_t Property; // 0 none, 1..3
    int32_t LineType; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int32_t LineWidth;
    int32_t Color; // 0x00BBGGRR
};

// Entries 1..Count are the choices; entry 0 is not one. Copied by value.
struct tagItemChoiceList {
    int32_t Count;
    tagItemChoice Choices[kMaxItemChoices + 1];
};

// The attribute template: a title and up to 32 items, numbered 1..count;
// entry 0 of the item arrays is scratch space. A plain record without
// virtual operations that add-ons receive by address, so field order and
// widths are binding. It owns the choice lists its items point at, so it is
// copied only through Assign (implicit copies would share them). Operations
// whose arguments do not fit do nothing. Texts are copied bounded to their
// buffers, never splitting a double-byte character; a null text counts as
// empty.
struct TLumTemplate {
    char Header[kTemplateHeaderSize];
    char Name[kTemplateNameSize];
    char Title[kTemplateTitleSize];
    int32_t Version;
    int32_t ItemCount;
    char DisplayNames[kMaxTemplateItems + 1][kItemTextSize];
    char Identifiers[kMaxTemplateItems + 1][kItemTextSize];
    int32_t ItemTypes[kMaxTemplateItems + 1];
    tagItemChoiceList* ChoiceLists[kMaxTemplateItems + 1];
    int32_t MeasureDepth; // 0 recorded depth, 1 adjusted depth
    int32_t DepthAdjust; // 0 or 1
    int32_t Reserve;

    TLumTemplate();
    ~TLumTemplate();
    TLumTemplate(const TLumTemplate&) = delete;
    TLumTemplate& operator=(const TLumTemplate&) = delete;

    // Empties the template: no items, no texts, reserve flag 1.
    void Reset();
    // Deep copy of `source`; the template is emptied first.
    void Assign(const TLumTemplate& source);

    void AddItem(const char* identifier, const char* displayName, int type, const tagItemChoiceList* choices);
    void InsertItem(
        int n, const char* identifier, const char* displayName, int type, const tagItemChoiceList* choices);
    void SetItem(int n, const char* identifier, const char* displayName, const int& type,
        const tagItemChoiceList* choices);
    void DeleteItem(int n);
    void SwapItems(int a, int b);
    // Text buffers of kItemTextSize bytes; any output may be null.
    void GetItem(int n, char* identifier, char* displayName, int* type, tagItemChoiceList* choices) const;
    int FindItem(const char* identifier) const;

    int GetItemCount() const { return ItemCount; }
    bool HasItems() const { return ItemCount > 0; }
    int CountItemsOfType(int type) const;

    void SetMeasureDepth(int value) { MeasureDepth = value; }
    int GetMeasureDepth() const { return MeasureDepth; }
    void SetDepthAdjust(int value) { DepthAdjust = value; }
    int GetDepthAdjust() const { return DepthAdjust; }

    // Each argument that is not null is copied (the header as 128 bytes).
    void SetHeader(const void* header, const char* name, const char* title);
    void SetTitle(const char* title, int version);
    // `title` of kTemplateTitleSize bytes; either output may be null.
    void GetTitle(char* title, int* version) const;
    // `name` of kTemplateNameSize bytes (may be null); true when a name is set.
    bool GetName(char* name) const;

private:
    void ClearEntry(int n);
    void StoreItem(int n, const char* identifier, const char* displayName, int type);
    void StoreChoices(int n, const tagItemChoiceList* choices);
};

static_assert(sizeof(tagItemChoice) == 64);
static_assert(offsetof(tagItemChoice, ShortName) == 33);
static_assert(offsetof(tagItemChoice, Property) == 48);
static_assert(offsetof(tagItemChoice, LineType) == 52);
static_assert(offsetof(tagItemChoice, LineWidth) == 56);
static_assert(offsetof(tagItemChoice, Color) == 60);
static_assert(sizeof(tagItemChoiceList) == 4 + 33 * 64);
static_assert(offsetof(TLumTemplate, Name) == 128);
static_assert(offsetof(TLumTemplate, Title) == 394);
static_assert(offsetof(TLumTemplate, Version) == 460);
static_assert(offsetof(TLumTemplate, ItemCount) == 464);
static_assert(offsetof(TLumTemplate, DisplayNames) == 468);
static_assert(offsetof(TLumTemplate, Identifiers) == 468 + 33 * 33);
static_assert(offsetof(TLumTemplate, ItemTypes) == 2648);
static_assert(offsetof(TLumTemplate, ChoiceLists) == 2648 + 33 * 4 + (sizeof(void*) == 8 ? 4 : 0));
static_assert(
    offsetof(TLumTemplate, MeasureDepth) == offsetof(TLumTemplate, ChoiceLists) + 33 * sizeof(void*));
static_assert(offsetof(TLumTemplate, DepthAdjust) == offsetof(TLumTemplate, MeasureDepth) + 4);
static_assert(offsetof(TLumTemplate, Reserve) == offsetof(TLumTemplate, MeasureDepth) + 8);
