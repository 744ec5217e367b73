// Calls every place of the manager interface once, as an add-on would,
// with guard bytes after every buffer and undersized or null buffers where
// the interface allows them. The queries come first, while the document is
// as the test left it; edits, window and printing places follow; the places
// that would reset the document come last.
#include "tests/addons/TestAddOnControl.h"

#include <cstring>
#include <string>
#include <vector>

using namespace OrinAddOn;

namespace {

// Differs from the zero fill of the buffer, so that a terminating zero written one byte too far is
// noticed.
constexpr unsigned char kGuard = 0xA5;
constexpr std::size_t kGuardBytes = 16;

// A buffer of N bytes followed by guard bytes.
template <std::size_t N> struct Guarded {
    unsigned char bytes[N + kGuardBytes];
    // The usable part starts as zeros, so a text buffer reads as an empty string when the place
    // writes nothing to it.
    Guarded()
    {
        std::memset(bytes, 0, N);
        std::memset(bytes + N, kGuard, kGuardBytes);
    }
    char* Text() { return reinterpret_cast<char*>(bytes); }
    template <class T> T* As()
    {
        // Stops the build when the structure would reach into the guard bytes, where a correct
        // write would look like an overrun.
        static_assert(sizeof(T) <= N);
        return reinterpret_cast<T*>(bytes);
    }
    // Sees writes into the 16 bytes after the buffer; a write before it, or one further on, goes
    // unnoticed.
    bool Intact() const
    {
        for (std::size_t k = N; k < N + kGuardBytes; ++k)
            if (bytes[k] != kGuard)
                return false;
        return true;
    }
};

// Cuts the text to the field and does not write the last byte, so the caller's record has to be
// zeroed beforehand for the text to be terminated.
void SetText(TPlaceCall& call, const std::string& text)
{
    std::strncpy(call.text, text.c_str(), sizeof call.text - 1);
}

} // namespace

// Files each result under the number of its place in the table, for the test to check afterwards.
// Places whose result is not used get the answer 0, which mainly marks them as called. Calls with
// null arguments whose results are dropped only have to return. Returns without touching anything
// when either pointer is null.
void CallEveryPlace(TOrinManagerIF* m, TPlaceCalls* out)
{
    if (!m || !out)
        return;
    const TOrinManagerIFTable& t = *m->table;
    // Fetching the record is what marks the place as called. The number is not checked against the
    // size of the array.
    auto at = [out](int place) -> TPlaceCall& {
        out->place[place].called = 1;
        return out->place[place];
    };

    // ---- Queries; the dialogs of an active window first, while none is.
    t.ShowColorAdjust(m);
    at(106).answer = 0;
    at(107).answer = t.ShowImageDisplayOptions(m);
    {
        TPlaceCall& c = at(0);
        // Asks three times: without a buffer to learn the size, with 4 bytes that are meant to be
        // too few, and with the size that was reported. The path has to fit the 600 bytes of the
        // last buffer, since the reported size is passed on as it is.
        int needed = 0;
        const int sizeOnly = t.DocumentPath(m, nullptr, &needed);
        Guarded<4> small;
        int smallSize = 4;
        const int tooSmall = t.DocumentPath(m, small.Text(), &smallSize);
        Guarded<600> full;
        int fullSize = needed;
        c.answer = t.DocumentPath(m, full.Text(), &fullSize);
        c.ints[0] = needed;
        c.ints[1] = sizeOnly;
        c.ints[2] = tooSmall;
        c.ints[3] = smallSize;
        SetText(c, full.Text());
        // The flag also covers the call with both pointers null, which has to answer 0; a false
        // value may therefore mean either an overrun or a wrong answer.
        c.guardsIntact = small.Intact() && full.Intact() && t.DocumentPath(m, nullptr, nullptr) == 0;
    }
    {
        TLumTemplate* copy = nullptr;
        TPlaceCall& c = at(1);
        c.answer = t.CreateTemplateCopy(m, &copy);
        // -1 marks that no copy was made, which sets it apart from a copy with no items.
        c.ints[0] = copy ? copy->ItemCount : -1;
        TPlaceCall& f = at(2);
        f.answer = t.FreeTemplate(m, &copy);
        // 1 when the place has cleared the caller's pointer, which the second free below depends
        // on.
        f.ints[0] = copy == nullptr;
        // A second free of the same pointer is refused.
        f.ints[1] = t.FreeTemplate(m, &copy);
    }
    {
        TPlaceCall& c = at(5);
        // The four start values differ, so the recorded numbers show which variables the place has
        // written.
        int language = 9, unit = 1, document = 0, state = 2;
        t.ParseCommandLine(m, &language, &unit, &document, &state);
        c.ints[0] = language;
        c.ints[1] = unit;
        c.ints[2] = document;
        c.ints[3] = state;
        t.ParseCommandLine(m, nullptr, nullptr, nullptr, nullptr);
    }
    {
        TPlaceCall& c = at(7);
        const double depth[2] = { 10.5, 10.5 };
        // Preset to -1 so that an attitude left unwritten shows in the record; the same is done
        // for other outputs below.
        int attitude[2] = { -1, -1 };
        c.answer = t.StrikeDipOfTrace(m, depth, 200, 0.05, attitude);
        c.ints[0] = attitude[0];
        c.ints[1] = attitude[1];
        // No guard bytes in this call: the flag records that a null depth is refused with 0.
        c.guardsIntact = t.StrikeDipOfTrace(m, nullptr, 200, 0.05, attitude) == 0;
    }
    {
        const double p1[2] = { 10.5, 10.5 };
        const double p2[2] = { 10.6, 10.6 };
        at(8).real = t.WallDistance(m, p1, p2, 0, 90);
    }
    {
        TPlaceCall& c = at(19);
        Guarded<kOrientationTextSize> text;
        const int pair[2] = { 90, 45 };
        c.answer = t.FormatOrientationText(m, text.Text(), 5, pair, 6, 0);
        SetText(c, text.Text());
        c.guardsIntact = text.Intact();
    }
    {
        TPlaceCall& c = at(24);
        // Two separate buffers, so an overrun of the strike text hits its own guard and not the
        // dip text.
        Guarded<kStrikeDipTextSize> strike;
        Guarded<kStrikeDipTextSize> dip;
        c.answer = t.FormatStrikeDip(m, 120, 45, strike.Text(), dip.Text());
        // The record has one text field, so both parts are joined with a slash.
        SetText(c, std::string(strike.Text()) + "/" + dip.Text());
        c.guardsIntact = strike.Intact() && dip.Intact();
        t.FormatStrikeDip(m, 120, 45, nullptr, nullptr);
    }
    {
        TPlaceCall& c = at(28);
        Guarded<sizeof(tagBoringInfo)> boring;
        Guarded<sizeof(tagAnalysisInfo)> analysis;
        // The middle structure is passed as null, which tests leaving out one part while the two
        // around it are filled.
        t.GetInformation(m, boring.As<tagBoringInfo>(), nullptr, analysis.As<tagAnalysisInfo>());
        SetText(c, boring.As<tagBoringInfo>()->Boring);
        c.real = boring.As<tagBoringInfo>()->Diameter;
        c.guardsIntact = boring.Intact() && analysis.Intact();
    }
    {
        TPlaceCall& c = at(29);
        int pair[2] = { -1, -1 };
        t.DirectionAtRecordedDepth(m, 10.5, pair);
        c.ints[0] = pair[0];
        c.ints[1] = pair[1];
        t.DirectionAtRecordedDepth(m, 10.5, nullptr);
    }
    {
        TPlaceCall& c = at(30);
        // The number goes in as 0 and is read back after the call.
        int number = 0;
        Guarded<sizeof(tagCommentRecord)> record;
        c.answer = t.GetNextVisibleComment(m, &number, record.As<tagCommentRecord>());
        c.ints[0] = number;
        c.guardsIntact = record.Intact() && t.GetNextVisibleComment(m, nullptr, nullptr) == 0;
    }
    {
        TPlaceCall& c = at(31);
        Guarded<sizeof(tagCommentRecord)> record;
        c.answer = t.GetComment(m, 1, record.As<tagCommentRecord>());
        SetText(c, record.As<tagCommentRecord>()->text);
        c.real = record.As<tagCommentRecord>()->recordedDepth1;
        c.guardsIntact = record.Intact();
        t.GetComment(m, 1, nullptr);
    }
    {
        TPlaceCall& c = at(32);
        Guarded<kCommentTextSize> text;
        c.answer = t.GetCommentText(m, 1, text.Text());
        SetText(c, text.Text());
        c.guardsIntact = text.Intact();
        t.GetCommentText(m, 1, nullptr);
    }
    {
        TPlaceCall& c = at(33);
        Guarded<sizeof(tagDepthAdjustPoint)> point;
        c.answer = t.GetDepthAdjustPoint(m, 1, point.As<tagDepthAdjustPoint>());
        c.real = point.As<tagDepthAdjustPoint>()->adjustedDepth;
        c.guardsIntact = point.Intact();
    }
    {
        TPlaceCall& c = at(34);
        double top[2] = {};
        double bottom[2] = {};
        c.answer = t.GetDepthRange(m, top, bottom);
        c.real = top[0];
        t.GetDepthRange(m, nullptr, nullptr);
    }
    at(35).answer = t.Reserved35(m, 1, 2, 3);
    {
        TPlaceCall& c = at(36);
        Guarded<sizeof(tagDirectionPoint)> point;
        c.answer = t.GetDirectionAdjustPoint(m, 1, point.As<tagDirectionPoint>());
        c.ints[0] = point.As<tagDirectionPoint>()->azimuth;
        c.ints[1] = point.As<tagDirectionPoint>()->inclination;
        c.guardsIntact = point.Intact();
    }
    {
        TPlaceCall& c = at(37);
        int pair[2] = { -1, -1 };
        t.GetDirectionAtDepth(m, 10.5, pair);
        c.ints[0] = pair[0];
        c.ints[1] = pair[1];
    }
    {
        TPlaceCall& c = at(38);
        double depth[2] = {};
        int attitude[2] = {};
        int link = -1;
        double width = -1;
        Guarded<kItemValuesSize> values;
        Guarded<kCommentTextSize> comment;
        c.answer = t.GetDiscontinuity(
            m, 1, depth, attitude, &link, &width, values.As<tagUserValue>(), comment.Text());
        c.real = depth[0];
        c.ints[0] = attitude[0];
        c.ints[1] = attitude[1];
        c.ints[2] = link;
        SetText(c, comment.Text());
        // All outputs are optional: the call with nothing but null pointers has to give the same
        // answer as the full one.
        c.guardsIntact = values.Intact() && comment.Intact()
            && t.GetDiscontinuity(m, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) == c.answer;
    }
    {
        TPlaceCall& c = at(39);
        int number = 0;
        Guarded<sizeof(tagDiscontinuityFixed)> fixed;
        c.answer = t.GetNextVisibleDiscontinuity(m, &number, fixed.As<tagDiscontinuityFixed>());
        c.ints[0] = number;
        c.guardsIntact = fixed.Intact();
    }
    at(41).answer = t.ImageAtWindowTop(m, 33, 1);
    at(42).answer = t.FindImageAtDepth(m, 33, 10.5);
    at(43).answer = t.ImageAtDepthForWindow(m, 33, 1, 10.5);
    {
        TPlaceCall& c = at(44);
        // An unlikely start value, so that a size written as 0 can be told from one left alone.
        int size = 77;
        int red = -1, green = -1, blue = -1;
        c.answer = t.GetLumWindowFile(m, 33, 1, nullptr, &size, &red, &green, &blue);
        c.ints[0] = size;
        c.ints[1] = red;
        Guarded<2> small;
        int smallSize = 2;
        // Offers 2 bytes, and smallSize afterwards shows what the place reports for a buffer that
        // short.
        c.ints[2] = t.GetLumWindowFile(m, 33, 1, small.Text(), &smallSize, nullptr, nullptr, nullptr);
        c.ints[3] = smallSize;
        c.guardsIntact = small.Intact();
    }
    {
        TPlaceCall& c = at(45);
        double top = -1, bottom = -1;
        c.answer = t.GetWindowDepthRange(m, 1, &top, &bottom);
        c.real = top;
    }
    {
        TPlaceCall& c = at(46);
        double a = 0, b = 0, l = 0, r = 0;
        c.answer = t.GetNextKivFrame(m, 0, &a, &b, &l, &r);
        c.real = a;
    }
    {
        TPlaceCall& c = at(47);
        double a = 0, b = 0, l = 0, r = 0;
        c.answer = t.GetKivFrame(m, 1, &a, &b, &l, &r);
        c.real = a;
        t.GetKivFrame(m, 1, nullptr, nullptr, nullptr, nullptr);
    }
    // Declared outside the block because the same header is written back by place 92 further down.
    Guarded<kLumHeaderSize> header;
    {
        TPlaceCall& c = at(48);
        c.answer = t.ReadActiveImageHeader(m, header.As<tagLumImageHeader>());
        c.guardsIntact = header.Intact();
    }
    // Collected now and handed back by place 102 among the edits, so that the first SetImageLinks
    // call there sets the links the document already has.
    std::vector<tagImageLinkInfo> links;
    {
        TPlaceCall& c = at(49);
        Guarded<sizeof(tagImageLinkInfo)> link;
        c.answer = t.GetImageLink(m, 1, link.As<tagImageLinkInfo>());
        SetText(c, link.As<tagImageLinkInfo>()->FileName);
        c.guardsIntact = link.Intact();
    }
    at(50).answer = t.GetLanguage(m);
    at(51).answer = t.GetOrientationNotation(m);
    at(52).answer = t.GetDepthAdjustCount(m);
    at(53).answer = t.GetDirectionAdjustCount(m);
    at(54).answer = t.GetDiscontinuityCount(m);
    at(55).answer = t.GetWidthCount(m);
    at(56).answer = t.GetImageLinkCount(m);
    // Links are numbered from 1 to the count inclusive. One that cannot be read is left out, so
    // the list may be shorter than the count.
    for (int n = 1; n <= out->place[56].answer; ++n) {
        tagImageLinkInfo link {};
        if (t.GetImageLink(m, n, &link))
            links.push_back(link);
    }
    // A handle does not belong in an integer answer, so only its presence is recorded.
    at(57).answer = t.GetProcessHandle(m) != nullptr;
    // The add-on gives the choice lists it wants to see.
    static tagItemChoiceList lists[kMaxTemplateItems + 1];
    // Kept beyond this block, as place 104 applies the same template again during the edits.
    TLumTemplate tpl {};
    {
        TPlaceCall& c = at(58);
        // Items count from 1; entry 0 of the lists is not used, which is why the array has one
        // element more than the largest item number.
        for (int k = 1; k <= kMaxTemplateItems; ++k)
            tpl.ChoiceLists[k] = &lists[k];
        c.answer = t.GetTemplate(m, &tpl);
        c.ints[0] = tpl.ItemCount;
        int choices = 0;
        // The total over all items shows in one number whether the lists offered were filled.
        for (int k = 1; k <= kMaxTemplateItems; ++k)
            choices += lists[k].Count;
        c.ints[1] = choices;
        SetText(c, tpl.Identifiers[1]);
    }
    {
        TPlaceCall& c = at(59);
        Guarded<8> buffer;
        int size = 8;
        c.answer = t.Reserved59(m, buffer.Text(), &size);
        c.ints[0] = size;
        // Checks besides the guards that the first byte is still zero, so a text written to the
        // buffer shows.
        c.guardsIntact = buffer.Intact() && buffer.bytes[0] == 0;
    }
    {
        TPlaceCall& c = at(60);
        double depth[2] = {};
        double width = -1;
        Guarded<kCommentTextSize> comment;
        c.answer = t.GetWidthSummary(m, 1, depth, &width, comment.Text());
        c.real = width;
        SetText(c, comment.Text());
        c.guardsIntact = comment.Intact();
    }
    {
        TPlaceCall& c = at(61);
        int number = 0;
        Guarded<sizeof(tagWidthRecord)> record;
        c.answer = t.GetNextVisibleWidth(m, &number, record.As<tagWidthRecord>());
        c.ints[0] = number;
        c.guardsIntact = record.Intact();
    }
    at(68).answer = t.IsDepthEqualized(m);
    at(69).answer = t.IsImageLinked(m, 1);
    at(70).answer = t.FindDiscontinuityOfWidth(m, 1);
    at(71).answer = t.IsImageWindowOpen(m, 0, 1);
    {
        // The window is fetched first because its pointer is the argument of place 72. The form
        // stays null if no window is given, and -7 remains in the number if GetWindowKind does not
        // write it.
        QWidget* form = nullptr;
        at(73).answer = t.GetActiveWindow(m, &form);
        int number = -7;
        TPlaceCall& c = at(72);
        c.answer = t.GetWindowKind(m, form, &number);
        c.ints[0] = number;
        t.GetActiveWindow(m, nullptr);
    }
    {
        TPlaceCall& c = at(75);
        TLumTemplate standard {};
        t.LoadStandardTemplate(m, &standard);
        c.ints[0] = standard.ItemCount;
        t.LoadStandardTemplate(m, nullptr);
    }
    {
        TLumTemplate loaded {};
        // A path that does not exist, so this exercises the failing branch and leaves no file
        // behind.
        at(76).answer = t.LoadTemplateFile(m, "/nonexistent/none.tpl", &loaded);
    }
    at(77).answer = t.ImportSensorData(m, "/nonexistent/none.lms");
    {
        // The first element is the depth to convert and the second receives the result.
        double pair[2] = { 10.5, 0 };
        TPlaceCall& c = at(112);
        c.answer = t.ConvertDepth(m, 1, pair);
        c.real = pair[1];
    }

    // ---- Edits; saved first, so that the document is modified at the end.
    t.SaveDocument(m, "");
    at(90).answer = 0;
    {
        TPlaceCall& c = at(6);
        Guarded<sizeof(tagAnalysisInfo)> analysis;
        // Reads the analysis information and sets the same values again, so the edit path runs
        // without changing what later calls read.
        t.GetInformation(m, nullptr, nullptr, analysis.As<tagAnalysisInfo>());
        t.SetInformation(m, 4, analysis.As<tagAnalysisInfo>());
        t.SetInformation(m, 2, nullptr);
        c.guardsIntact = analysis.Intact();
    }
    at(11).answer = t.SetLinkImageAndSheet(m, 7);
    {
        TPlaceCall& c = at(17);
        int owner = 1;
        // "アドオン" in Shift-JIS.
        c.answer = t.EditAttachedComment(m, 2, 5, &owner, "\x83\x41\x83\x68\x83\x49\x83\x93");
        c.ints[0] = owner;
    }
    {
        TPlaceCall& c = at(18);
        // Zeroed first, so the fields not named below are passed as 0 and not as leftovers from
        // the stack.
        tagCommentRecord comment {};
        comment.recordedDepth1 = comment.recordedDepth2 = 11.25;
        comment.azimuth1 = 10;
        comment.azimuth2 = 40;
        std::strcpy(comment.text, "free comment");
        int number = 0;
        c.answer = t.EditComment(m, 2, &number, &comment);
        c.ints[0] = number;
        // Without a place for the number; the answer is kept apart from that of the normal call.
        c.ints[1] = t.EditComment(m, 2, nullptr, &comment);
    }
    {
        TPlaceCall& c = at(22);
        const tagDepthAdjustPoint point { 10.7, 10.75 };
        int number = 0;
        c.answer = t.EditDepthAdjustPoint(m, 2, &number, &point);
        c.ints[0] = number;
    }
    {
        TPlaceCall& c = at(23);
        const tagDirectionPoint point { 10.8, 10.8, 30, -80, 0, 0 };
        int number = 0;
        c.answer = t.EditDirectionAdjustPoint(m, 2, &number, &point);
        c.ints[0] = number;
    }
    {
        TPlaceCall& c = at(25);
        tagUserValue values[kUserValueSlots] {};
        double depth[2] = {};
        int attitude[2] = {};
        int link = 0;
        double width = 0;
        // Fetches the present width and values of discontinuity 1, so that the row edit below
        // passes back what is there.
        t.GetDiscontinuity(m, 1, depth, attitude, &link, &width, values, nullptr);
        int number = 1;
        c.answer = t.EditDiscontinuityRow(m, 4, &number, &width, values);
        c.ints[0] = number;
        c.ints[1] = t.EditDiscontinuityRow(m, 4, nullptr, &width, values);
    }
    {
        TPlaceCall& c = at(26);
        tagDiscontinuityFixed fixed {};
        fixed.recordedDepth = fixed.adjustedDepth = 11.4;
        fixed.dipDirection = 120;
        fixed.dip = 30;
        fixed.traceAmplitude = 0.02;
        int number = 0;
        c.ints[0] = t.EditDiscontinuity(m, 3, &number, &fixed);
        // Reset between the two calls, since the first one gets the address and may have changed
        // it.
        number = 0;
        c.answer = t.EditDiscontinuity(m, 2, &number, &fixed);
        c.ints[1] = number;
    }
    t.Reserved27(m, 0);
    at(27).answer = 0;
    at(74).answer = t.LinkWidth(m, 1, 1);
    // Undoes the link made by the call before it, so the order of the two matters.
    at(113).answer = t.UnlinkWidth(m, 1);
    {
        TPlaceCall& c = at(116);
        tagWidthRecord width {};
        width.recordedDepth1 = width.recordedDepth2 = 11.6;
        width.azimuth1 = 0;
        width.azimuth2 = 30;
        int number = 0;
        c.answer = t.EditWidth(m, 2, &number, &width);
        c.ints[0] = number;
        // The width was passed as 0 from the zeroed record, so another value here was filled in by
        // the place.
        c.real = width.widthValue;
        TPlaceCall& row = at(115);
        // The row edit takes the number that EditWidth has just given, so it works on that width;
        // the two calls cannot change places.
        int last = number;
        row.answer = t.EditWidthRow(m, 8, &last);
        row.ints[0] = last;
    }
    at(98).answer = 0;
    t.SetDepthEqualize(m, 0);
    t.SetDataLanguage(m, 9);
    at(103).answer = 0;
    {
        // A picture 4 wide and 3 high with 4 bytes a pixel, 48 bytes in all.
        const unsigned char pixels[4 * 3 * 4] = {};
        TPlaceCall& c = at(99);
        c.answer = t.SetBitmapSource(m, pixels, 4, 3);
        // Three calls that have to be refused: no pixels, no width, and a height one over the
        // limit. The last still passes the 48-byte picture, so the size has to be checked before
        // any pixel is read.
        c.ints[0] = t.SetBitmapSource(m, nullptr, 4, 3);
        c.ints[1] = t.SetBitmapSource(m, pixels, 0, 3);
        c.ints[2] = t.SetBitmapSource(m, pixels, 4, kMaxBitmapSide + 1);
    }
    t.SetCaptureRect(m, 0, 0, 10, 10);
    at(100).answer = 0;
    {
        double a = 0, b = 0, l = 0, r = 0;
        // A frame that exists is written back unchanged; without one, the first pointer is passed
        // as null to test the refusal.
        const int link = t.GetKivFrame(m, 1, &a, &b, &l, &r);
        at(101).answer
            = link ? t.SetKivFrame(m, 1, &a, &b, &l, &r) : t.SetKivFrame(m, 1, nullptr, &b, &l, &r);
    }
    // After the true list come a negative count and a count of 3 without data; neither may be
    // followed into memory.
    t.SetImageLinks(m, static_cast<int>(links.size()), links.data());
    t.SetImageLinks(m, -1, nullptr);
    t.SetImageLinks(m, 3, nullptr);
    at(102).answer = 0;
    // Uses the template read for place 58, whose choice lists are static and so still valid here.
    at(104).answer = t.ApplyTemplate(m, &tpl);
    at(89).answer = t.SetColorOffsets(m, 0, 0, 0);
    // Writes back only a header that was really read; otherwise the buffer is still all zeros and
    // would replace the image's header with them.
    at(92).answer = out->place[48].answer ? t.WriteImageHeader(m, header.As<tagLumImageHeader>()) : 0;
    at(93).answer = t.SaveColorOffsets(m);

    // ---- Windows, views and printing.
    at(3).answer = t.ChildActivated(m);
    // No child is named, so this tests the null argument and leaves the choice of window to the
    // place.
    at(4).answer = t.SetActiveChild(m, nullptr);
    at(9).answer = t.SetEditMode(m, 255, 16);
    at(10).answer = t.SetViewMode(m, 255, 1);
    at(20).answer = t.OpenWindowOfKind(m, 1);
    at(21).answer = t.OpenFileWindow(m, 2, "/nonexistent/path");
    at(62).answer = t.SendCode20105(m);
    t.ColorAdjustClosed(m);
    at(63).answer = 0;
    at(64).answer = t.SetImageViewSize(m, 400, 300);
    at(65).answer = t.SetZoom(m, 0, 0);
    at(66).answer = t.SetZoomLimits(m, 10, 10);
    t.SendCode20106(m, 0, nullptr);
    at(80).answer = 0;
    at(81).answer = t.SendCode20107(m);
    at(82).answer = t.SendCode20108(m);
    at(83).answer = t.PassActiveFormToAddOns(m);
    at(84).answer = t.PrintAddOnForm(m);
    t.PrintSheet(m, 5, "title", nullptr, 1, 3, 0, 1, 1);
    at(85).answer = 0;
    t.PrintImageCapture(m);
    at(86).answer = 0;
    t.RotateRight(m);
    at(87).answer = 0;
    t.RotateLeft(m);
    at(88).answer = 0;
    at(91).answer = t.SaveImageCapture(m);
    {
        TPlaceCall& c = at(94);
        Guarded<8> buffer;
        // Offers a path buffer of 8 bytes, and the guards show whether a longer path is cut or
        // refused in time.
        int size = 8;
        c.answer = t.SaveTemplateFile(m, buffer.Text(), &size, 0);
        c.guardsIntact = buffer.Intact();
    }
    at(95).answer = t.ShowRowInImage(m, 1);
    {
        TPlaceCall& c = at(96);
        Guarded<kChosenPathSize> path;
        c.answer = t.ChooseLumImage(m, path.Text(), 1);
        c.guardsIntact = path.Intact();
    }
    t.SetViewDepth(m, 10.5);
    at(97).answer = 0;
    t.OpenImageWindow(m, 1);
    at(105).answer = 0;
    at(108).answer = t.ShowImageProperties(m);
    t.EditImageLinks(m);
    at(109).answer = 0;
    t.Reserved110(m);
    at(110).answer = 0;
    at(111).answer = t.ShowBitmapWindow(m, 1);
    t.RefreshRecordViews(m);
    at(114).answer = 0;
    at(117).answer = t.ZoomIn(m);
    at(118).answer = t.ZoomOut(m);
    // The closing calls come after the places that work on a window, which would otherwise find
    // none.
    at(14).answer = t.CloseActiveChild(m);
    at(15).answer = t.CloseActiveChildOfKind(m, 1);
    at(16).answer = t.CloseWindow(m, 2, 1);
    at(119).answer = t.RequestNewDocument(m);
    at(120).answer = t.RequestOpenDocument(m);
    at(121).answer = t.RequestCloseDocument(m);

    // ---- Places that would reset the document: each asks first.
    at(12).answer = t.CloseDocument(m);
    // Comes after CloseDocument, so it runs on whatever that call has left; the answers from here
    // on depend on the ones before.
    at(13).answer = t.NewDocument(m);
    at(40).answer = t.NewDocument2(m, 0, 0);
    at(67).answer = t.SetLanguage(m, 17, 0);
    at(78).answer = t.NewDocument3(m);
    // Last of all and with a file that does not exist, so the test ends on a failed open.
    at(79).answer = t.OpenDocument(m, "/nonexistent/none.LMI");
}
