/*
 * Stores the information blocks of a document and passes a changed borehole diameter to the owner,
 * then has the discontinuities and widths recomputed before the owner is told.
 */
#include "model/InformationManager.h"

#include "model/DataModelInterfaces.h"
#include "model/DiscontinuityManager.h"
#include "model/WidthManager.h"
#include "platform/Sjis.h"

#include <cstring>

TInformationManager::TInformationManager(IRecordStoreOwner* owner)
    : owner_(owner)
{
}

void TInformationManager::SetBoringInfo(const tagBoringInfo* block)
{
    if (block != nullptr) {
        boring_ = *block;
        // With an unchanged diameter the block is stored but nothing is recomputed.
        if (owner_ == nullptr || block->Diameter == owner_->BoreholeDiameter())
            return;
        owner_->SetBoreholeDiameter(block->Diameter);
    }
    if (owner_ == nullptr)
        return;
    if (TDiscontinuityManager* discontinuities = owner_->Discontinuities())
        discontinuities->RecomputeAll();
    if (TWidthManager* widths = owner_->Widths())
        widths->RecomputeAll();
    owner_->RecordsRecomputed();
}

void TInformationManager::SetRange(double top, double bottom)
{
    top_ = top;
    bottom_ = bottom;
    // The analysis block carries the range too, so both copies are set together.
    analysis_.RecordTop = top;
    analysis_.RecordBottom = bottom;
}

void TInformationManager::SetTemplateText(const char* text)
{
    // Clearing first leaves nothing of a longer earlier text.
    std::memset(analysis_.TemplateText, 0, sizeof analysis_.TemplateText);
    Sjis::CopyToBuffer(analysis_.TemplateText, sizeof analysis_.TemplateText, text);
}
