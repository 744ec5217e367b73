/*
 * Joins the document's data manager to the exchange functions: one method gathers an export
 * document from the stores, the other reads a file against the present document into a plan.
 */
#include "core/DataExchange.h"

#include "core/DataManager.h"
#include "files/Vnexport.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"

#include <cstring>

int TDataExchange::ExportData(TDataManager& data, const NativePath& path, int language, std::string& message)
{
    // Recorded depth is the starting value; PrepareExport takes it by reference and may change it
    // before the export uses it.
    int32_t depthKind = 2;
    data.PrepareExport(depthKind);
    tagBoringInfo boring {};
    data.Information()->GetBoringInfo(boring);
    TExchangeDocument document;
    document.discontinuities = data.Discontinuities();
    document.comments = data.Comments();
    document.layout = &data.Template();
    // The length is bounded by the field, so a title that fills it without a terminating zero is
    // not read past its end.
    document.title.assign(boring.Title, strnlen(boring.Title, sizeof boring.Title));
    document.widthDecimals = data.WidthDecimals;
    document.fileVersion = data.GetFileVersion();
    // Holds data by reference, which is valid because the document lives no longer than this call.
    document.elevationAtDepth = [&data](double depth) { return data.ElevationAtDepth(depth); };
    return ExportDocumentData(path, document, depthKind, language, message);
}

int TDataExchange::ReadPolnetData(
    TDataManager& data, const NativePath& path, int language, TPolnetImport& plan, std::string& message)
{
    const TImportTarget target = ImportTargetOf(*data.Discontinuities(), data.Template());
    return ImportDocumentData(path, target, language, plan, message);
}
