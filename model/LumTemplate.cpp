/*
 * Keeps a numbered list of template items in parallel arrays, together with the choice lists they
 * point at. Adding, inserting and replacing all end in StoreItem for the texts and type and
 * StoreChoices for the list. Each choice list has one owning entry, so code that moves entries
 * moves the pointer and clears the place it left. Counts and texts may come from outside, which is
 * why they are bounded before use.
 */
#include "model/LumTemplate.h"

#include "platform/Sjis.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// A text of a fixed buffer may lack its terminator when it comes from an
// add-on; read no further than the buffer.
void CopyField(char* dest, std::size_t destSize, const char* source, std::size_t sourceSize)
{
    const std::string text(source, strnlen(source, sourceSize));
    Sjis::CopyToBuffer(dest, destSize, text.c_str());
}

void CopyChoices(tagItemChoiceList& dest, const tagItemChoiceList& source)
{
    dest = source;
    // The struct copy takes the count as it came; clamping it keeps later loops over 1..Count
    // inside the array.
    dest.Count = std::clamp(source.Count, 0, kMaxItemChoices);
    for (tagItemChoice& choice : dest.Choices) {
        choice.Name[kChoiceNameSize - 1] = '\0';
        choice.ShortName[kChoiceShortNameSize - 1] = '\0';
    }
}

struct FixedItem {
    const char* identifier;
    int kind;
};

constexpr FixedItem kFixedItems[] = {
    { REC_DEPTH, 1 },
    { ADJ_DEPTH, 2 },
    { REC_STR_DIP, 5 },
    { REC_DIR_DIP, 6 },
    { REC_STR_RIGHT, 7 },
    { REC_WIDTH, 8 },
    { WRT_COMMENT, 12 },
    { ELEVATION, 13 },
};

} // namespace

const char* ItemTypeKeyword(int type)
{
    static constexpr const char* kKeywords[] = { "LENGTH", "WIDTH", "SORT", "ATTR", "STRIKE_DIP",
        "DIPDIR_DIP", "STR_RIGHT", "ANGLE1", "ANGLE2", "STRING" };
    // Codes start at 1 and the array at 0, so type 5 reads entry 4, "STRIKE_DIP".
    return type >= ITEM_LENGTH && type <= ITEM_STRING ? kKeywords[type - 1] : nullptr;
}

int FixedItemKind(const char* identifier)
{
    if (identifier == nullptr)
        return -1;
    for (const FixedItem& item : kFixedItems) {
        if (std::strcmp(identifier, item.identifier) == 0)
            return item.kind;
    }
    return -1;
}

int UserValueSlot(const TLumTemplate& source, int n)
{
    // The range tests come first because the last test indexes Identifiers with n.
    if (n < 1 || n > source.ItemCount || n > kMaxTemplateItems || FixedItemKind(source.Identifiers[n]) >= 0)
        return -1;
    // With the items REC_DEPTH, A, REC_WIDTH, B the slot of item 4 is 1, since only A is a user
    // item before it.
    int slot = 0;
    for (int i = 1; i < n; ++i)
        if (FixedItemKind(source.Identifiers[i]) < 0)
            ++slot;
    return slot;
}

TLumTemplate::TLumTemplate()
{
    std::memset(Header, 0, sizeof Header);
    // Reset deletes whatever the pointers hold, so they must be null before its first call.
    std::fill(std::begin(ChoiceLists), std::end(ChoiceLists), nullptr);
    Reset();
}

TLumTemplate::~TLumTemplate()
{
    for (tagItemChoiceList*& list : ChoiceLists) {
        delete list;
        list = nullptr;
    }
}

void TLumTemplate::Reset()
{
    Header[0] = '\0';
    Name[0] = '\0';
    Title[0] = '\0';
    Version = 0;
    ItemCount = 0;
    MeasureDepth = 0;
    DepthAdjust = 0;
    Reserve = 1;
    // Runs from 0, so the scratch entry is emptied with the items.
    for (int n = 0; n <= kMaxTemplateItems; ++n) {
        delete ChoiceLists[n];
        ChoiceLists[n] = nullptr;
        ClearEntry(n);
    }
}

void TLumTemplate::Assign(const TLumTemplate& source)
{
    // Reset would otherwise destroy the very items that are to be copied.
    if (&source == this)
        return;
    Reset();
    std::memcpy(Header, source.Header, sizeof Header);
    CopyField(Name, sizeof Name, source.Name, sizeof source.Name);
    CopyField(Title, sizeof Title, source.Title, sizeof source.Title);
    Version = source.Version;
    MeasureDepth = source.MeasureDepth;
    DepthAdjust = source.DepthAdjust;
    Reserve = source.Reserve;
    // A count of 40 copies 32 items, a negative one none.
    const int count = std::clamp(source.ItemCount, 0, kMaxTemplateItems);
    for (int n = 1; n <= count; ++n) {
        const std::string identifier(source.Identifiers[n], strnlen(source.Identifiers[n], kItemTextSize));
        const std::string displayName(source.DisplayNames[n], strnlen(source.DisplayNames[n], kItemTextSize));
        // AddItem makes its own copy of the choice list, so the two templates never share one. It
        // also counts ItemCount up from the 0 left by Reset.
        AddItem(identifier.c_str(), displayName.c_str(), source.ItemTypes[n], source.ChoiceLists[n]);
    }
}

void TLumTemplate::AddItem(
    const char* identifier, const char* displayName, int type, const tagItemChoiceList* choices)
{
    if (ItemCount < 0 || ItemCount >= kMaxTemplateItems)
        return;
    const int n = ItemCount + 1;
    StoreItem(n, identifier, displayName, type);
    StoreChoices(n, choices);
    ItemCount = n;
}

void TLumTemplate::InsertItem(
    int n, const char* identifier, const char* displayName, int type, const tagItemChoiceList* choices)
{
    if (n < 1 || ItemCount < 0 || ItemCount >= kMaxTemplateItems)
        return;
    // A number past the end appends, so with 3 items an insert at 9 becomes item 4.
    if (n > ItemCount) {
        AddItem(identifier, displayName, type, choices);
        return;
    }
    // Goes from the last item down so that no entry is overwritten before it has moved: with 3
    // items and n = 2, item 3 goes to 4, then 2 to 3.
    for (int k = ItemCount; k >= n; --k) {
        std::memcpy(Identifiers[k + 1], Identifiers[k], kItemTextSize);
        std::memcpy(DisplayNames[k + 1], DisplayNames[k], kItemTextSize);
        ItemTypes[k + 1] = ItemTypes[k];
        ChoiceLists[k + 1] = ChoiceLists[k];
    }
    // The old list now belongs to entry n + 1. Were the pointer left here, StoreChoices would
    // delete or overwrite that item's list.
    ChoiceLists[n] = nullptr;
    StoreItem(n, identifier, displayName, type);
    StoreChoices(n, choices);
    ++ItemCount;
}

void TLumTemplate::SetItem(
    int n, const char* identifier, const char* displayName, const int& type, const tagItemChoiceList* choices)
{
    if (n < 1)
        return;
    if (n > ItemCount) {
        AddItem(identifier, displayName, type, choices);
        return;
    }
    // The type may refer to this entry's own ItemTypes value; StoreItem takes it by value, so
    // clearing the entry does not lose it.
    StoreItem(n, identifier, displayName, type);
    StoreChoices(n, choices);
}

void TLumTemplate::DeleteItem(int n)
{
    if (n < 1 || n > ItemCount || ItemCount > kMaxTemplateItems)
        return;
    // The list must go before the shift, which overwrites the only pointer to it.
    delete ChoiceLists[n];
    for (int k = n; k < ItemCount; ++k) {
        std::memcpy(Identifiers[k], Identifiers[k + 1], kItemTextSize);
        std::memcpy(DisplayNames[k], DisplayNames[k + 1], kItemTextSize);
        ItemTypes[k] = ItemTypes[k + 1];
        ChoiceLists[k] = ChoiceLists[k + 1];
    }
    // After the shift the last two entries hold the same pointer, or, when the last item was
    // deleted, this one points at the freed list. Nulling it keeps the list from being deleted
    // twice.
    ChoiceLists[ItemCount] = nullptr;
    ClearEntry(ItemCount);
    --ItemCount;
}

void TLumTemplate::SwapItems(int a, int b)
{
    if (a == b || a < 1 || b < 1 || a > ItemCount || b > ItemCount || ItemCount > kMaxTemplateItems)
        return;
    std::swap(Identifiers[a], Identifiers[b]);
    std::swap(DisplayNames[a], DisplayNames[b]);
    std::swap(ItemTypes[a], ItemTypes[b]);
    // Only the pointers change places, so each list stays with its item without being copied.
    std::swap(ChoiceLists[a], ChoiceLists[b]);
}

void TLumTemplate::GetItem(
    int n, char* identifier, char* displayName, int* type, tagItemChoiceList* choices) const
{
    // A number outside the items leaves all outputs as they were.
    if (n < 1 || n > ItemCount || n > kMaxTemplateItems)
        return;
    if (identifier != nullptr)
        CopyField(identifier, kItemTextSize, Identifiers[n], kItemTextSize);
    if (displayName != nullptr)
        CopyField(displayName, kItemTextSize, DisplayNames[n], kItemTextSize);
    if (type != nullptr)
        *type = ItemTypes[n];
    if (choices != nullptr) {
        if (ChoiceLists[n] != nullptr)
            *choices = *ChoiceLists[n];
        else
            choices->Count = 0;
    }
}

int TLumTemplate::FindItem(const char* identifier) const
{
    if (identifier == nullptr)
        return 0;
    const int count = std::min<int>(ItemCount, kMaxTemplateItems);
    for (int n = 1; n <= count; ++n) {
        // The comparison stops at the field size, so an unterminated field could match the first
        // 33 bytes of a longer identifier; the length test rules that out.
        if (std::strncmp(Identifiers[n], identifier, kItemTextSize) == 0
            && std::strlen(identifier) < kItemTextSize)
            return n;
    }
    return 0;
}

int TLumTemplate::CountItemsOfType(int type) const
{
    const int count = std::clamp<int>(ItemCount, 0, kMaxTemplateItems);
    // The items start at index 1, so the scratch entry is not counted.
    return static_cast<int>(std::count(ItemTypes + 1, ItemTypes + 1 + count, type));
}

void TLumTemplate::SetHeader(const void* header, const char* name, const char* title)
{
    if (header != nullptr)
        std::memcpy(Header, header, sizeof Header);
    // The temporary string allows the caller to pass this template's own Name.
    if (name != nullptr)
        Sjis::CopyToBuffer(Name, sizeof Name, std::string(name).c_str());
    if (title != nullptr)
        Sjis::CopyToBuffer(Title, sizeof Title, std::string(title).c_str());
}

void TLumTemplate::SetTitle(const char* title, int version)
{
    Sjis::CopyToBuffer(Title, sizeof Title, std::string(title != nullptr ? title : "").c_str());
    Version = version;
}

void TLumTemplate::GetTitle(char* title, int* version) const
{
    if (title != nullptr)
        CopyField(title, kTemplateTitleSize, Title, sizeof Title);
    if (version != nullptr)
        *version = Version;
}

bool TLumTemplate::GetName(char* name) const
{
    if (name != nullptr)
        CopyField(name, kTemplateNameSize, Name, sizeof Name);
    // The answer concerns the stored name and is the same when no buffer is given.
    return Name[0] != '\0';
}

// Leaves the choice list alone; whoever calls this must have freed or moved it.
void TLumTemplate::ClearEntry(int n)
{
    std::memset(Identifiers[n], 0, kItemTextSize);
    std::memset(DisplayNames[n], 0, kItemTextSize);
    ItemTypes[n] = 0;
}

void TLumTemplate::StoreItem(int n, const char* identifier, const char* displayName, int type)
{
    // The texts may be this entry's own.
    const std::string newIdentifier = identifier != nullptr ? identifier : "";
    const std::string newDisplayName = displayName != nullptr ? displayName : "";
    ClearEntry(n);
    Sjis::CopyToBuffer(Identifiers[n], kItemTextSize, newIdentifier.c_str());
    Sjis::CopyToBuffer(DisplayNames[n], kItemTextSize, newDisplayName.c_str());
    ItemTypes[n] = type;
}

void TLumTemplate::StoreChoices(int n, const tagItemChoiceList* choices)
{
    if (choices == nullptr) {
        delete ChoiceLists[n];
        ChoiceLists[n] = nullptr;
        return;
    }
    // A list already there is reused, so replacing the choices of an item keeps the list at its
    // address.
    if (ChoiceLists[n] == nullptr)
        ChoiceLists[n] = new tagItemChoiceList {};
    CopyChoices(*ChoiceLists[n], *choices);
}
