/*
 * Ties the add-on side's records to the program's own at compile time, and moves texts and
 * templates between the two sides at run time. The assertions come first because the helpers below
 * copy raw bytes between paired types and are correct only while both layouts agree. The interface
 * object keeps a set of the template copies handed out, so each one is deleted once, either when
 * it is given back or when the object goes. The free functions hold no state: they copy text under
 * a size limit and convert a template in either direction.
 */
#include "core/OrinManagerIF.h"

#include "files/ImageLinkInfo.h"
#include "model/DataRecords.h"
#include "model/LumImageHeader.h"
#include "model/LumTemplate.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cstring>

// The records add-ons exchange are the program's own, field for field.
#define ORIN_SAME_FIELD(type, field)                                                                         \
    static_assert(offsetof(::type, field) == offsetof(OrinAddOn::type, field)                                \
        && sizeof(::type::field) == sizeof(OrinAddOn::type::field))
// Complements the field check: a member appended to one side can leave the listed offsets equal
// and show only in the total size.
#define ORIN_SAME_SIZE(type) static_assert(sizeof(::type) == sizeof(OrinAddOn::type))

ORIN_SAME_SIZE(tagDepthAdjustPoint);
ORIN_SAME_FIELD(tagDepthAdjustPoint, adjustedDepth);
ORIN_SAME_SIZE(tagDirectionPoint);
ORIN_SAME_FIELD(tagDirectionPoint, azimuth);
ORIN_SAME_FIELD(tagDirectionPoint, inclination);
ORIN_SAME_FIELD(tagDirectionPoint, origin);
ORIN_SAME_FIELD(tagDirectionPoint, extra);
ORIN_SAME_SIZE(tagDiscontinuityFixed);
ORIN_SAME_FIELD(tagDiscontinuityFixed, adjustedDepth);
ORIN_SAME_FIELD(tagDiscontinuityFixed, dipDirection);
ORIN_SAME_FIELD(tagDiscontinuityFixed, dip);
ORIN_SAME_FIELD(tagDiscontinuityFixed, tracePhase);
ORIN_SAME_FIELD(tagDiscontinuityFixed, traceAmplitude);
ORIN_SAME_FIELD(tagDiscontinuityFixed, markAzimuth);
ORIN_SAME_FIELD(tagDiscontinuityFixed, widthValue);
ORIN_SAME_FIELD(tagDiscontinuityFixed, widthLink);
ORIN_SAME_FIELD(tagDiscontinuityFixed, commentLink);
ORIN_SAME_FIELD(tagDiscontinuityFixed, lineType);
ORIN_SAME_FIELD(tagDiscontinuityFixed, lineWidth);
ORIN_SAME_FIELD(tagDiscontinuityFixed, colour);
// The members of a union share offset 0, so only the size is compared.
ORIN_SAME_SIZE(tagUserValue);
ORIN_SAME_SIZE(tagWidthRecord);
ORIN_SAME_FIELD(tagWidthRecord, adjustedDepth1);
ORIN_SAME_FIELD(tagWidthRecord, recordedDepth2);
ORIN_SAME_FIELD(tagWidthRecord, adjustedDepth2);
ORIN_SAME_FIELD(tagWidthRecord, azimuth1);
ORIN_SAME_FIELD(tagWidthRecord, azimuth2);
ORIN_SAME_FIELD(tagWidthRecord, widthValue);
ORIN_SAME_FIELD(tagWidthRecord, commentLink);
ORIN_SAME_FIELD(tagWidthRecord, colour);
ORIN_SAME_SIZE(tagCommentRecord);
ORIN_SAME_FIELD(tagCommentRecord, owner);
ORIN_SAME_FIELD(tagCommentRecord, recordedDepth1);
ORIN_SAME_FIELD(tagCommentRecord, azimuth2);
ORIN_SAME_FIELD(tagCommentRecord, lineType);
ORIN_SAME_FIELD(tagCommentRecord, colour);
ORIN_SAME_FIELD(tagCommentRecord, text);
ORIN_SAME_SIZE(tagBoringInfo);
ORIN_SAME_FIELD(tagBoringInfo, Subtitle);
ORIN_SAME_FIELD(tagBoringInfo, Operator);
ORIN_SAME_FIELD(tagBoringInfo, Boreman);
ORIN_SAME_FIELD(tagBoringInfo, Datefrom);
ORIN_SAME_FIELD(tagBoringInfo, Dateto);
ORIN_SAME_FIELD(tagBoringInfo, St_dir);
ORIN_SAME_FIELD(tagBoringInfo, Slope);
ORIN_SAME_FIELD(tagBoringInfo, Machine);
ORIN_SAME_SIZE(tagGeometryInfo);
ORIN_SAME_FIELD(tagGeometryInfo, Loctype);
ORIN_SAME_FIELD(tagGeometryInfo, Latitude);
ORIN_SAME_FIELD(tagGeometryInfo, Longitude);
ORIN_SAME_FIELD(tagGeometryInfo, Height);
ORIN_SAME_FIELD(tagGeometryInfo, Loc_z);
ORIN_SAME_FIELD(tagGeometryInfo, Loc_img);
ORIN_SAME_SIZE(tagAnalysisInfo);
ORIN_SAME_FIELD(tagAnalysisInfo, RecordBottom);
ORIN_SAME_FIELD(tagAnalysisInfo, Vnindex);
ORIN_SAME_FIELD(tagAnalysisInfo, Lumoman);
ORIN_SAME_FIELD(tagAnalysisInfo, TemplateText);
ORIN_SAME_SIZE(tagImageLinkInfo);
ORIN_SAME_FIELD(tagImageLinkInfo, FileVersion);
ORIN_SAME_FIELD(tagImageLinkInfo, Folder);
ORIN_SAME_FIELD(tagImageLinkInfo, FileName);
ORIN_SAME_FIELD(tagImageLinkInfo, ImageNumber);
ORIN_SAME_FIELD(tagImageLinkInfo, SensorFile);
ORIN_SAME_FIELD(tagImageLinkInfo, Values);
ORIN_SAME_SIZE(tagLumImageHeader);
ORIN_SAME_FIELD(tagLumImageHeader, date);
ORIN_SAME_FIELD(tagLumImageHeader, locality);
ORIN_SAME_FIELD(tagLumImageHeader, boreholeNo);
ORIN_SAME_FIELD(tagLumImageHeader, diameter);
ORIN_SAME_FIELD(tagLumImageHeader, azimuth);
ORIN_SAME_FIELD(tagLumImageHeader, inclination);
ORIN_SAME_FIELD(tagLumImageHeader, direction);
ORIN_SAME_FIELD(tagLumImageHeader, oriented);
ORIN_SAME_FIELD(tagLumImageHeader, colorBlue);
ORIN_SAME_FIELD(tagLumImageHeader, imageNumber);
ORIN_SAME_FIELD(tagLumImageHeader, fileSize);
ORIN_SAME_FIELD(tagLumImageHeader, lineCount);
ORIN_SAME_FIELD(tagLumImageHeader, width);
ORIN_SAME_FIELD(tagLumImageHeader, colorOrder);
ORIN_SAME_SIZE(tagItemChoice);
ORIN_SAME_FIELD(tagItemChoice, ShortName);
ORIN_SAME_FIELD(tagItemChoice, Property);
ORIN_SAME_FIELD(tagItemChoice, Color);
ORIN_SAME_SIZE(tagItemChoiceList);
ORIN_SAME_FIELD(tagItemChoiceList, Choices);
ORIN_SAME_FIELD(TLumTemplate, Name);
ORIN_SAME_FIELD(TLumTemplate, Title);
ORIN_SAME_FIELD(TLumTemplate, Version);
ORIN_SAME_FIELD(TLumTemplate, ItemCount);
ORIN_SAME_FIELD(TLumTemplate, DisplayNames);
ORIN_SAME_FIELD(TLumTemplate, Identifiers);
ORIN_SAME_FIELD(TLumTemplate, ItemTypes);
// The slots hold pointers, so this compares only their place and size. The lists they point at are
// covered by the tagItemChoiceList checks above.
ORIN_SAME_FIELD(TLumTemplate, ChoiceLists);
ORIN_SAME_FIELD(TLumTemplate, MeasureDepth);
ORIN_SAME_FIELD(TLumTemplate, DepthAdjust);
ORIN_SAME_FIELD(TLumTemplate, Reserve);
static_assert(sizeof(::TLumTemplate) == sizeof(OrinAddOn::TLumTemplate));
static_assert(OrinAddOn::kCommentTextSize == kCommentTextSize);
static_assert(OrinAddOn::kUserValueSlots == kUserValueSlots);

// The base part receives the address of the one static table, so every object shares it. No
// manager is bound yet: manager_ stays null until Bind.
TOrinManagerIF::TOrinManagerIF(TAddOnInterfaceHost& host)
    : OrinAddOn::TOrinManagerIF { &Table() }
    , host_(host)
{
}

TOrinManagerIF::~TOrinManagerIF()
{
    // Copies that were never given back are deleted here, whether or not a manager is still bound.
    // Pointers to them held elsewhere are invalid afterwards.
    for (TLumTemplate* copy : templates_)
        delete copy;
}

// Takes ownership, so the copy must come from new and must not be deleted elsewhere. Null is
// ignored, and keeping the same pointer twice stores it once.
void TOrinManagerIF::KeepTemplate(TLumTemplate* copy)
{
    if (copy)
        templates_.insert(copy);
}

bool TOrinManagerIF::FreeTemplate(TLumTemplate* copy)
{
    // Erasing doubles as the ownership test: a null, unknown or already freed pointer is not in
    // the set and is refused without being dereferenced. It also leaves nothing for the destructor
    // to delete again.
    if (templates_.erase(copy) == 0)
        return false;
    delete copy;
    return true;
}

namespace addoninterface {

// For "ABC" four bytes are needed. A null buffer sets *size to 4 and answers 1; a buffer with
// *size 3 also gets 4 but answers 0 and stays untouched; with *size 4 the text and its terminator
// are written and *size is left alone.
int TextBySize(const std::string& text, char* buffer, int* size)
{
    if (!size)
        return 0;
    // Capped before the cast so that the length always fits an int.
    const int needed = static_cast<int>(std::min<std::size_t>(text.size() + 1, 0x7FFFFFFF));
    if (!buffer || *size < needed) {
        *size = needed;
        return buffer ? 0 : 1;
    }
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return 1;
}

// The text is passed on without its length, so an embedded zero byte ends it here, whereas
// TextBySize copies by length.
void CopyText(char* buffer, std::size_t size, const std::string& text)
{
    if (buffer)
        Sjis::CopyToBuffer(buffer, size, text.c_str());
}

std::string FieldText(const char* field, std::size_t size)
{
    // The last byte is kept out of the text. The size must be at least 1, because size - 1 would
    // wrap around for 0.
    return field ? std::string(field, Sjis::CutLength(field, size - 1)) : std::string();
}

void TemplateFromAddOn(const OrinAddOn::TLumTemplate& source, TLumTemplate& target)
{
    target.Reset();
    // The source fields may lack a terminator, so each goes through FieldText to become a
    // terminated string first.
    target.SetHeader(source.Header, FieldText(source.Name, sizeof source.Name).c_str(),
        FieldText(source.Title, sizeof source.Title).c_str());
    target.Version = source.Version;
    target.MeasureDepth = source.MeasureDepth;
    target.DepthAdjust = source.DepthAdjust;
    target.Reserve = source.Reserve;
    // Bounds the loop to the arrays whatever the add-on supplied: a count of -3 adds no items, and
    // one above kMaxTemplateItems stops at that limit. Items are numbered from 1, so slot 0 is not
    // read.
    const int count = std::clamp(source.ItemCount, 0, kMaxTemplateItems);
    for (int n = 1; n <= count; ++n) {
        tagItemChoiceList choices {};
        const tagItemChoiceList* given = nullptr;
        if (source.ChoiceLists[n]) {
            // The two list types are distinct to the compiler, so the bytes are copied into a
            // local of the program's type. That local ends with this pass, so the pointer to it is
            // good only during the AddItem call.
            std::memcpy(&choices, source.ChoiceLists[n], sizeof choices);
            given = &choices;
        }
        target.AddItem(FieldText(source.Identifiers[n], kItemTextSize).c_str(),
            FieldText(source.DisplayNames[n], kItemTextSize).c_str(), source.ItemTypes[n], given);
    }
}

// The target's ChoiceLists are read as well as filled: before the call each slot must be null or
// point at a writable list. Copying field by field preserves those pointers, which a copy of the
// whole record would overwrite with the program's own.
void TemplateToAddOn(const TLumTemplate& source, OrinAddOn::TLumTemplate& target)
{
    std::memcpy(target.Header, source.Header, sizeof target.Header);
    std::memcpy(target.Name, source.Name, sizeof target.Name);
    std::memcpy(target.Title, source.Title, sizeof target.Title);
    target.Version = source.Version;
    target.ItemCount = source.ItemCount;
    std::memcpy(target.DisplayNames, source.DisplayNames, sizeof target.DisplayNames);
    std::memcpy(target.Identifiers, source.Identifiers, sizeof target.Identifiers);
    std::memcpy(target.ItemTypes, source.ItemTypes, sizeof target.ItemTypes);
    // Runs over every slot from 0, not just up to ItemCount, so a supplied list beyond the items
    // in use does not keep an old count.
    for (int n = 0; n <= kMaxTemplateItems; ++n) {
        OrinAddOn::tagItemChoiceList* list = target.ChoiceLists[n];
        if (!list)
            continue;
        // Without a source list only Count is cleared; the remaining bytes of the add-on's list
        // keep their former content.
        if (source.ChoiceLists[n])
            std::memcpy(list, source.ChoiceLists[n], sizeof *list);
        else
            list->Count = 0;
    }
    target.MeasureDepth = source.MeasureDepth;
    target.DepthAdjust = source.DepthAdjust;
    target.Reserve = source.Reserve;
}

} // namespace addoninterface
