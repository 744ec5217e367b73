/*
 * Prints the information page by collecting its lines once, each with a row number, and drawing
 * the same list for every copy. PrintPage needs printing to have started; it reads the three
 * information blocks from the manager, picks Japanese or English labels and places each line at
 * its row number times the line height. Because the row numbers are fixed, a line left out leaves
 * a gap and the others stay in place. The title is drawn last on each page, in its own font size.
 */
#include "sheets/InformationSheetPrint.h"

#include "core/OrinManager.h"
#include "model/DataRecords.h"
#include "model/GeoCoordinates.h"
#include "platform/Sjis.h"
#include "sheets/PrintTarget.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kJapanese = 17;

// A field that fills its whole array has no terminator; strnlen stops at size, so the read stays
// inside the array.
std::string Buffer(const char* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

std::string Number(double value)
{
    return InformationNumber(value);
}

// Drops the sign because the hemisphere is printed beside the number: -35 becomes 35.
std::string Whole(int value)
{
    return std::to_string(std::abs(value));
}

} // namespace

// Adds one significant digit at a time until the text reads back as the same double: 0.25 gives
// 0.2, then 0.25. Fifteen digits end the search even without a match, so the sum 0.1 + 0.2 prints
// as 0.3, and a NaN, which equals nothing, still ends the loop.
std::string InformationNumber(double value)
{
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value || digits == 15)
            break;
    }
    return text;
}

bool TInformationSheetPrint::PrintPage()
{
    if (!Started())
        return false;
    // One and a half text heights per row, cut to an integer: 15 gives 22.
    const int lineHeight = static_cast<int>(LineHeight() * 1.5);
    tagBoringInfo boring {};
    tagGeometryInfo geometry {};
    tagAnalysisInfo analysis {};
    manager_.GetInformation(&boring, &geometry, &analysis);
    const bool ja = Language() == kJapanese;
    // Labels are UTF-8 literals and need converting to Shift-JIS, while the record fields are
    // appended byte for byte. Pure ASCII labels can skip the conversion.
    auto sj = [](const char* utf8) { return Sjis::FromUtf8(utf8); };
    auto text = [&](const char* japanese, const char* english) { return sj(ja ? japanese : english); };
    const std::string m = "(m)";
    const std::string deg = text("(度)", "(deg)");

    // The number is a row counted from the top margin, not an index. Row 0 is taken by the title
    // and row 1 stays empty.
    std::vector<std::pair<int, std::string>> lines = {
        { 2, text("サブタイトル : ", "Sub Title : ") + Buffer(boring.Subtitle, sizeof boring.Subtitle) },
        { 3, text("ボーリング   : ", "Boring    : ") + Buffer(boring.Boring, sizeof boring.Boring) },
        { 4, text("ボーリングNo.: ", "Boring No.: ") + Buffer(boring.Index, sizeof boring.Index) },
        { 5,
            ja ? sj("日付  :  ") + Buffer(boring.Datefrom, sizeof boring.Datefrom) + sj(" ～ ")
                    + Buffer(boring.Dateto, sizeof boring.Dateto)
               : "Date   :   From " + Buffer(boring.Datefrom, sizeof boring.Datefrom) + " to "
                    + Buffer(boring.Dateto, sizeof boring.Dateto) },
        { 6, text("掘削長:  ", "Length :  ") + Number(boring.Length) + m },
        { 7, text("孔径  :  ", "Diam.  :  ") + Number(boring.Diameter) + "(mm)" },
        { 8, text("掘削方位: ", "Azimuth: ") + Number(boring.St_dir) + deg },
        { 9, text("傾斜: ", "Inc.: ") + Number(boring.St_inc) + deg },
        { 10, text("地盤勾配: ", "Ground Inc.: ") + Number(boring.Slope) + deg },
        { 11, text("発注者           : ", "Client : ") + Buffer(boring.Client, sizeof boring.Client) },
        { 12, text("現場責任者       : ", "Company Rep.: ") + Buffer(boring.Agent, sizeof boring.Agent) },
        { 13,
            text("ボーリング責任者 : ", "Rep. of drilling : ")
                + Buffer(boring.Boreman, sizeof boring.Boreman) },
        { 14, text("地名       : ", "Locality   : ") + Buffer(geometry.Locality, sizeof geometry.Locality) },
        { 15, text("標高       : ", "Elevation       : ") + Number(geometry.Height) + m },
    };
    const int* lat = geometry.Latitude;
    const int* lon = geometry.Longitude;
    // The hemispheres are settled from the signed values, since Whole strips the signs below.
    const bool south = IsSouthOrWest(lat);
    const bool west = IsSouthOrWest(lon);
    if (ja)
        lines.push_back({ 16,
            sj(south ? "南緯" : "北緯") + Whole(lat[0]) + sj("度") + Whole(lat[1]) + sj("分") + Whole(lat[2])
                + sj("秒   ") + sj(west ? "西経" : "東経") + Whole(lon[0]) + sj("度") + Whole(lon[1])
                + sj("分") + Whole(lon[2]) + sj("秒") });
    else
        lines.push_back({ 16,
            std::string(south ? "S" : "N") + Whole(lat[0]) + "deg." + Whole(lat[1]) + "min." + Whole(lat[2])
                + (south ? "sec.   " : "sec .  ") + (west ? "W" : "E") + Whole(lon[0]) + "deg."
                + Whole(lon[1]) + "min." + Whole(lon[2]) + "sec." });
    // The angle of a tunnel's place is in degrees.
    int angleIndent = 0;
    // The location type decides the labels and how many of rows 17 to 19 are used. Type 1 leaves
    // row 19 empty and an unlisted type leaves all three, yet row 20 keeps its place.
    switch (geometry.Loctype) {
    case 0:
        lines.push_back({ 17, "N-S    :" + Number(geometry.Loc_x) + m });
        lines.push_back({ 18, "E-W    :" + Number(geometry.Loc_y) + m });
        lines.push_back({ 19, "Height :" + Number(geometry.Loc_z) + m });
        break;
    case 1:
        lines.push_back({ 17, text("長さ :", "Length:") + Number(geometry.Loc_x) + m });
        lines.push_back({ 18, text("角度 :", "Angle :") + Number(geometry.Loc_y) + deg });
        // Only the English angle line is indented; the drawing loop applies this to row 18 alone.
        angleIndent = ja ? 0 : 15 * Pad();
        break;
    case 2:
        lines.push_back({ 17, "X :" + Number(geometry.Loc_x) + m });
        lines.push_back({ 18, "Y :" + Number(geometry.Loc_y) + m });
        lines.push_back({ 19, "Z :" + Number(geometry.Loc_z) + m });
        break;
    default:
        break;
    }
    lines.push_back({ 20,
        text("Index      : ", "Index         : ") + Buffer(analysis.Vnindex, sizeof analysis.Vnindex) });
    lines.push_back({ 21,
        text("画像解析者 : ", "LUMo Operator : ") + Buffer(analysis.Lumoman, sizeof analysis.Lumoman) });

    // No new page is asked for before the first copy, so 3 copies call NewPage twice. With no
    // copies nothing is drawn and the answer is true.
    for (int copy = 0; copy < Copies(); ++copy) {
        if (copy > 0)
            target_.NewPage();
        for (const auto& [k, line] : lines) {
            const int x = LeftMargin() + (k == 18 && geometry.Loctype == 1 ? angleIndent : 0);
            target_.TextOut(x, topMargin_ + k * lineHeight, line, TTextAlign::LeftTop);
        }
        // The old size must be put back, or the next copy's rows would be drawn at the title's
        // size.
        const int size = target_.FontSize();
        target_.SetFontSize(16);
        target_.TextOut(pageWidth_ / 2, topMargin_, "Title. " + Buffer(boring.Title, sizeof boring.Title),
            TTextAlign::CentreTop);
        target_.SetFontSize(size);
        Progress(copy + 1);
        // Checked after each whole copy, so a cancel during the last one still aborts and answers
        // false.
        if (Cancelled()) {
            target_.Abort();
            return false;
        }
    }
    return true;
}
