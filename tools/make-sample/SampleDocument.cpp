/*
 * Generates a small survey document with known contents: two images, a side text file and a
 * document file that links them. One table of traces drives both the sinusoids drawn into the Lum
 * image and the discontinuity records, so the records lie on what the image shows.
 * MakeSampleDocument writes the image files first, then fills a TDataManager and saves it last.
 * Within it the template and the depth corrections come before the records, which need the
 * template's value slots and the corrected depths.
 */
#include "tools/make-sample/SampleDocument.h"

#include "core/DataManager.h"
#include "files/ImageLinkInfo.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/WidthManager.h"
#include "platform/Paths.h"
#include "tools/make-lum/LumImageMaker.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
// Depths are relative to the top of the image, not to the borehole; MakeSampleDocument adds
// spec.top for the records.
struct SampleTrace {
    double depth; // metres
    double amplitude; // metres
    double phase; // degrees: depth(t) = depth + amplitude * sin(t - phase)
    int sort; // choice numbers
    int attr;
    double aperture;
};

// The deepest point reached is 0.8 + 0.02 = 0.82 m, so every trace fits in the 1 m that
// MakeSampleDocument demands as the least span. Keep new rows within that metre.
const SampleTrace kTraces[] = {
    { 0.2, 0.030, 60, 1, 2, 0.5 },
    { 0.5, 0.050, 200, 2, 1, 2.0 },
    { 0.8, 0.020, 300, 3, 3, 1.0 },
};

void Choice(
    tagItemChoiceList& list, const char* name, const char* shortName, int property, int lineType, int colour)
{
    // Count is raised before it is used, so the first choice lands in Choices[1] and entry 0 stays
    // as it was. The list must therefore come in with Count at 0.
    tagItemChoice& c = list.Choices[++list.Count];
    std::snprintf(c.Name, sizeof c.Name, "%s", name);
    std::snprintf(c.ShortName, sizeof c.ShortName, "%s", shortName);
    c.Property = property;
    c.LineType = lineType;
    c.LineWidth = 1;
    c.Color = colour;
}

tagLumTrace ImageTrace(const SampleTrace& t, double step)
{
    tagLumTrace trace;
    trace.centreLine = t.depth / step;
    trace.amplitude = t.amplitude / step;
    // The image's phase names the deepest column angle, a quarter turn on;
    // the left edge of an unrolled image is azimuth -180.
    trace.phase = std::fmod(t.phase + 90.0 + 180.0, 360.0);
    return trace;
}

void Copy(char* buffer, std::size_t size, const std::string& text)
{
    // Text longer than the field is cut to fit and still ends with a null.
    std::snprintf(buffer, size, "%s", text.c_str());
}

// A link as the document keeps it: the stored form of the native path.
tagImageLinkInfo MakeLink(int kind, const DocumentPath& path)
{
    tagImageLinkInfo link {};
    link.Kind = kind;
    link.FileVersion = 400;
    SetLinkDocumentPath(link, path);
    return link;
}

bool WriteText(const std::string& path, const std::string& text)
{
    // Binary mode keeps the CR LF pairs in the text exactly as given.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // The flush pushes buffered bytes out before the state is tested, so a failed write is
    // reported as well as a failed open.
    return static_cast<bool>(out.flush());
}
}

void BuildSampleTemplate(TLumTemplate& tpl)
{
    tpl.Reset();
    tpl.SetHeader(nullptr, "", "Sample template");
    tpl.SetTitle("Sample template", 1);
    tpl.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    tpl.AddItem(ADJ_DEPTH, "Adjusted depth", ITEM_LENGTH, nullptr);
    tpl.AddItem(REC_DIR_DIP, "Dip direction/dip", ITEM_DIPDIR_DIP, nullptr);
    tpl.AddItem(REC_WIDTH, "Width", ITEM_WIDTH, nullptr);
    // The choices are added in the order of the numbers used in kTraces: sort 2 is "Hair crack",
    // and attr 2 on the first trace is "Clay filled". Reordering them changes what the records
    // mean.
    tagItemChoiceList sort {};
    Choice(sort, "Open crack", "Crack", 1, 0, 0x0000FF);
    Choice(sort, "Hair crack", "Hair", 2, 1, 0x00FF00);
    Choice(sort, "Fracture zone", "Frac", 3, 2, 0xFF0000);
    // MakeSampleDocument finds this item, FILLING and APERTURE again by these names, so a rename
    // has to be made in both places.
    tpl.AddItem("CLASS", "Class", ITEM_SORT, &sort);
    tagItemChoiceList attr {};
    Choice(attr, "Grouted", "Grout", 1, 0, 0x00FFFF);
    Choice(attr, "Clay filled", "Clay", 2, 0, 0xFF00FF);
    Choice(attr, "Fresh", "Fresh", 3, 0, 0xFFFFFF);
    tpl.AddItem("FILLING", "Filling", ITEM_ATTR, &attr);
    tpl.AddItem("APERTURE", "Aperture", ITEM_LENGTH, nullptr);
    tpl.AddItem("REMARK", "Remark", ITEM_STRING, nullptr);
    tpl.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
}

// Stops at the first failure and returns its reason; files already written by then stay in the
// folder.
std::string MakeSampleDocument(const tagSampleDocumentSpec& spec)
{
    // The negated comparisons also turn away NaN, which would pass a plain "less than" test.
    if (spec.folder.empty() || !(spec.bottom - spec.top >= 1.0) || !(spec.step > 0))
        return "the image must span at least 1 m with a positive step";
    std::error_code error;
    // Makes missing parent folders too, and a folder that already exists is no error. With the
    // error_code argument a failure is reported there rather than thrown.
    std::filesystem::create_directories(spec.folder, error);
    if (error)
        return "cannot make the folder " + spec.folder + ": " + error.message();
    // Absolute, so that the links below the folder are stored after "%LMIDIR%".
    const std::string base = AbsoluteNativePath(NativePath(spec.folder)).Join(spec.name).Text();
    const std::optional<DocumentPath> storedLum = ToDocumentPath(NativePath(base + ".LUM"));
    const std::optional<DocumentPath> storedKiv = ToDocumentPath(NativePath(base + ".HDR"));
    // The two paths differ only in their extension, so looking for a comma in one is enough.
    if (!storedLum || !storedKiv || storedLum->Bytes().find(',') != std::string::npos)
        return "a document cannot store the path " + base + ".LUM";
    const double diameter = 86.0;

    tagLumImageSpec lum;
    lum.textured = true;
    // Depths go in as whole hundred-thousandths of a metre: 10 m is 1000000 and a step of 0.001 is
    // 100. Rounding matters because a product just under a whole number would otherwise lose a
    // unit, or a line in the count below.
    lum.startDepth = static_cast<int>(std::lround(spec.top * 100000));
    lum.depthStep = static_cast<int>(std::lround(spec.step * 100000));
    lum.lines = static_cast<int>(std::lround((spec.bottom - spec.top) / spec.step));
    for (const SampleTrace& t : kTraces)
        lum.traces.push_back(ImageTrace(t, spec.step));
    if (std::string why = WriteLumImage(base + ".LUM", lum); !why.empty())
        return why;

    // The KIV picture covers 0.05 to 0.55 m below the top, inside the shortest span allowed.
    const double kivCentre = spec.top + 0.3;
    tagKivImageSpec kiv;
    kiv.topDepth = kivCentre - 0.25;
    kiv.bottomDepth = kivCentre + 0.25;
    if (std::string why = WriteKivImage(base + ".HDR", kiv); !why.empty())
        return why;
    if (!WriteText(base + ".DAT",
            "[CrackWidth]\r\nNo=Row1,Col1,Row2,Col2,Width\r\n;\r\nW1=240,200,270,230,1.25\r\nW2=300,250,310,"
            "300,0.80\r\n\r\n"
            "[DataMemo]\r\nM1=KIV picture of the sample\r\nM2= near the top\r\n"))
        return "cannot write " + base + ".DAT";

    TDataManager data;
    TLumTemplate tpl;
    BuildSampleTemplate(tpl);
    data.ApplyTemplate(tpl, -1);

    tagImageLinkInfo links[2] = { MakeLink(0, *storedLum), MakeLink(1, *storedKiv) };
    links[0].Values[0] = spec.top;
    // The depth of the last line, not the end of the image: 2000 lines from 10 m at 0.001 end at
    // 11.999.
    links[0].Values[1] = spec.top + (lum.lines - 1) * spec.step;
    links[1].Values[0] = kivCentre;
    links[1].Values[2] = 120.0;
    links[1].Values[3] = 30.0;
    data.SetImageLinks(2, links);

    tagBoringInfo boring {};
    Copy(boring.Title, sizeof boring.Title, "Sample borehole survey");
    Copy(boring.Boring, sizeof boring.Boring, "BH-1");
    Copy(boring.Operator, sizeof boring.Operator, "make-sample");
    Copy(boring.Datefrom, sizeof boring.Datefrom, "2026/12/31");
    Copy(boring.Dateto, sizeof boring.Dateto, "2026/12/31");
    boring.Length = spec.bottom;
    boring.Diameter = diameter;
    boring.St_inc = -90;
    data.SetBoreholeDiameter(diameter);
    data.Information()->SetBoringInfo(&boring);
    tagGeometryInfo geometry {};
    Copy(geometry.Locality, sizeof geometry.Locality, "Sample site");
    geometry.Height = 100.0;
    data.Information()->SetGeometryInfo(geometry);

    tagDirectionPoint direction {};
    direction.recordedDepth = spec.top;
    direction.adjustedDepth = spec.top;
    direction.inclination = -90;
    direction.origin = 2;
    data.DirectionAdjust()->AddPoint(direction);
    data.DirectionAdjust()->Sort();

    int32_t position = 0;
    double start = 0;
    double end = 0;
    // These points must be in before any record is built, since each record stores the adjusted
    // depth worked out at that moment.
    data.DepthAdjust()->InsertPoint(position, start, end, spec.top + 0.4, spec.top + 0.42);
    data.DepthAdjust()->InsertPoint(position, start, end, spec.top + 0.9, spec.top + 0.89);

    const TLumTemplate& shape = data.Template();
    const int sortSlot = UserValueSlot(shape, shape.FindItem("CLASS"));
    const int attrSlot = UserValueSlot(shape, shape.FindItem("FILLING"));
    const int apertureSlot = UserValueSlot(shape, shape.FindItem("APERTURE"));
    for (const SampleTrace& t : kTraces) {
        tagDiscontinuityRecord record {};
        record.recordedDepth = spec.top + t.depth;
        record.adjustedDepth = data.DepthAdjust()->RecordedToAdjusted(record.recordedDepth);
        TOrientationPair attitude {};
        data.StrikeDipOfTrace(record.recordedDepth, attitude, t.phase, t.amplitude);
        record.dipDirection = attitude.First;
        record.dip = attitude.Second;
        record.tracePhase = t.phase;
        record.traceAmplitude = t.amplitude;
        // The azimuth where the trace is deepest, a quarter turn past its phase: 60 gives 150, and
        // 300 gives 390, wrapped to 30.
        record.markAzimuth = std::fmod(t.phase + 90.0, 360.0);
        record.widthValue = t.aperture;
        // A negative slot means there is no place for the value, so it is skipped rather than used
        // as an index.
        if (sortSlot >= 0)
            record.userValues[sortSlot].integer = t.sort;
        if (attrSlot >= 0)
            record.userValues[attrSlot].integer = t.attr;
        if (apertureSlot >= 0)
            record.userValues[apertureSlot].real = t.aperture;
        record.lineWidth = 1;
        record.colour = 0x0000FF;
        data.Discontinuities()->AddRecord(record);
    }

    // A width across the second trace, measured on the wall.
    tagWidthRecord width {};
    width.lineWidth = 1;
    width.colour = 0x00FF00;
    // Depths are relative to the top. Every call refills the one shared width record, keeping its
    // line width and colour, and returns what InsertRecord gives.
    auto placeWidth = [&](double depth1, double depth2, double azimuth1, double azimuth2) {
        width.recordedDepth1 = spec.top + depth1;
        width.recordedDepth2 = spec.top + depth2;
        width.adjustedDepth1 = data.DepthAdjust()->RecordedToAdjusted(width.recordedDepth1);
        width.adjustedDepth2 = data.DepthAdjust()->RecordedToAdjusted(width.recordedDepth2);
        width.azimuth1 = azimuth1;
        width.azimuth2 = azimuth2;
        width.widthValue = data.WallDistance(width.recordedDepth1, width.recordedDepth2, azimuth1, azimuth2);
        return data.Widths()->InsertRecord(width);
    };
    const int32_t w = placeWidth(0.49, 0.492, 100, 101);
    // Reads the value left in width by the call just above, so it has to run before placeWidth is
    // called again.
    data.SetWidthLink(2, w, width.widthValue);
    // A free width, linked to no trace.
    placeWidth(0.7, 0.71, 350, 10);

    data.Discontinuities()->AttachComment(1, "Stained surface");
    tagCommentRecord comment {};
    // Both ends are the same, which makes the comment a single point.
    comment.recordedDepth1 = comment.recordedDepth2 = spec.top + 0.65;
    comment.adjustedDepth1 = comment.adjustedDepth2
        = data.DepthAdjust()->RecordedToAdjusted(comment.recordedDepth1);
    comment.azimuth1 = comment.azimuth2 = 90;
    comment.lineWidth = 1;
    comment.colour = 0xFF;
    Copy(comment.text, sizeof comment.text, "Core loss reported here");
    data.Comments()->AddRecord(comment);

    std::string message;
    // Only a result of 1 counts as written; otherwise the message filled in by the call becomes
    // the reason.
    if (data.WriteDocument(NativePath(base + ".LMI"), message) != 1)
        return message;
    return {};
}
