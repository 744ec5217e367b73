/*
 * Carries one document's data operations to a data manager and a file manager, which it owns.
 * Links pass from the data manager to the file manager through LoadLinks, and ReadHeader then
 * fills the one shared header. The header-based methods work on that copy, so they describe the
 * link read last. For a new document, TakeHeaderTexts must run before TakeHeaderDirectionForNew,
 * which reads the borehole diameter back from the data manager.
 */
#include "core/DocumentDataSide.h"

#include "core/DataManager.h"
#include "core/FileManager.h"
#include "files/ImageLinkInfo.h"
#include "model/AdjustManagers.h"
#include "model/DataRecords.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"

#include <cmath>

TDocumentDataSide::TDocumentDataSide(
    const TDataSideHooks& hooks, IImageLinkEditor* editor, IImageWindowQuery* windows)
    : editor_(editor)
    , data_(std::make_unique<TDataManager>(hooks))
    , files_(std::make_unique<TFileManager>(windows))
{
}

// Defined here, where both manager types are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete.
TDocumentDataSide::~TDocumentDataSide() = default;

// The document's links change only after OK; with no editor or on cancel the stored ones stay as
// they were.
bool TDocumentDataSide::RunLinkEditor()
{
    if (editor_ == nullptr)
        return false;
    std::vector<tagImageLinkInfo> links;
    int32_t count = 0;
    // GetImageLinks is told no capacity, so the buffer has full size first and is cut to the count
    // afterwards.
    links.resize(TDataManager::kMaxLinks);
    data_->GetImageLinks(count, links.data());
    links.resize(static_cast<std::size_t>(count));
    if (!editor_->EditLinks(links))
        return false;
    return data_->SetImageLinks(static_cast<int32_t>(links.size()), links.data());
}

bool TDocumentDataSide::LoadStandardTemplate(int language)
{
    TLumTemplate tpl;
    if (!data_->LoadStandardTemplate(language, tpl))
        return false;
    // Set only once the template has loaded, so a failed load leaves the manager's language alone.
    data_->SetLanguage(language);
    return data_->ApplyTemplate(tpl, -1);
}

// The links come from the data manager in either case, as RunLinkEditor has already stored the
// dialog's choice there.
int TDocumentDataSide::LoadLinks(bool)
{
    std::vector<tagImageLinkInfo> links(TDataManager::kMaxLinks);
    int32_t count = 0;
    data_->GetImageLinks(count, links.data());
    return files_->LoadLinks(count, links.data());
}

NativePath TDocumentDataSide::LinkPath(int link)
{
    return files_->GetLinkPath(link);
}

std::string TDocumentDataSide::LinkText(int link)
{
    return files_->GetLinkText(link);
}

bool TDocumentDataSide::ReadHeader(int link)
{
    // Cleared first, so that no value of the previously read link survives a failed read.
    header_ = {};
    return files_->ReadHeader(link, header_);
}

void TDocumentDataSide::TakeHeaderTexts(bool newDocument)
{
    data_->SetOldHeaderTexts(header_.locality, header_.boreholeNo, header_.date, header_.time);
    data_->SetOrientedFlag(header_.oriented);
    // An opened document keeps its own diameter.
    if (newDocument)
        data_->SetBoreholeDiameter(header_.diameter == 0 ? 70.0 : header_.diameter);
}

bool TDocumentDataSide::HeaderLacksDirection()
{
    return header_.azimuth == 0 && header_.inclination == 0;
}

// Recorded and adjusted depth both start at the image's top, so the point itself carries no depth
// correction.
void TDocumentDataSide::InsertHeaderDirection(int32_t inclination)
{
    tagDirectionPoint point {};
    point.recordedDepth = header_.topDepth;
    point.adjustedDepth = header_.topDepth;
    point.azimuth = header_.azimuth;
    point.inclination = inclination;
    point.origin = 2;
    int32_t position = 0;
    double start = 0;
    double end = 0;
    data_->DirectionAdjust()->InsertPoint(position, start, end, point);
}

void TDocumentDataSide::TakeHeaderDirectionForNew()
{
    int32_t inclination = header_.inclination;
    // Azimuth 0, inclination 0 and not oriented gives -90; with azimuth 120 the inclination stays
    // 0.
    if (HeaderLacksDirection() && header_.oriented == 0)
        inclination = -90;
    InsertHeaderDirection(inclination);

    tagBoringInfo boring {};
    Sjis::CopyToBuffer(boring.Boring, sizeof boring.Boring, header_.boreholeNo);
    Sjis::CopyToBuffer(boring.Index, sizeof boring.Index, header_.boreholeNo);
    Sjis::CopyToBuffer(boring.Datefrom, sizeof boring.Datefrom, header_.date);
    boring.St_dir = header_.azimuth;
    boring.St_inc = inclination;
    // An image from 10 to 35 gives a length of 25, not 35.
    boring.Length = header_.bottomDepth - header_.topDepth;
    boring.Diameter = data_->BoreholeDiameter();
    data_->Information()->SetBoringInfo(&boring);
    tagAnalysisInfo analysis {};
    analysis.RecordTop = header_.topDepth;
    analysis.RecordBottom = header_.bottomDepth;
    data_->Information()->SetAnalysisInfo(analysis);
}

// Points already in the document win. Unlike the new-document case, the header's inclination is
// used unchanged, without the -90 substitute.
void TDocumentDataSide::TakeHeaderDirectionIfNone()
{
    if (data_->DirectionAdjust()->GetCount() == 0)
        InsertHeaderDirection(header_.inclination);
}

// All three are zero until a header has been read.
void TDocumentDataSide::HeaderColorOffsets(int& red, int& green, int& blue)
{
    red = header_.colorRed;
    green = header_.colorGreen;
    blue = header_.colorBlue;
}

double TDocumentDataSide::TopDepth()
{
    return data_->GetTopDepth();
}

TDocumentRead TDocumentDataSide::OpenDataFile(const NativePath& path, int language, std::string& message)
{
    // Set before the read because OpenDataFile itself takes no language.
    data_->SetLanguage(language);
    return data_->OpenDataFile(path, message);
}

bool TDocumentDataSide::SaveDataFile(const NativePath& path, int language, std::string& message)
{
    data_->SetLanguage(language);
    return data_->SaveDataFile(path, message);
}

int TDocumentDataSide::GetFileVersion()
{
    return data_->GetFileVersion();
}

void TDocumentDataSide::GetWidthSettings(int& decimals, int& step, int& calcMethod)
{
    decimals = data_->WidthDecimals;
    step = data_->WidthStep;
    calcMethod = data_->CalcMethodOfWidth;
}

void TDocumentDataSide::SetWidthSettings(int decimals, int step, int calcMethod)
{
    data_->WidthDecimals = decimals;
    data_->WidthStep = step;
    data_->CalcMethodOfWidth = calcMethod;
}

int TDocumentDataSide::GetAzimuthEnabled()
{
    return data_->EnableAzimuth;
}

void TDocumentDataSide::SetAzimuthEnabled(int flag)
{
    data_->EnableAzimuth = flag;
}

TDocumentDataSideFactory::TDocumentDataSideFactory(
    const TDataSideHooks& hooks, IImageLinkEditor* editor, IImageWindowQuery* windows)
    : hooks_(hooks)
    , editor_(editor)
    , windows_(windows)
{
}

// Each call builds separate managers, while the hooks' targets, editor and window query are shared
// by all documents.
std::unique_ptr<TDocumentDataSeam> TDocumentDataSideFactory::CreateDocumentData()
{
    return std::make_unique<TDocumentDataSide>(hooks_, editor_, windows_);
}
