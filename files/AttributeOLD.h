#pragma once

#include "platform/Paths.h"

#include <cstdint>
#include <string>

// The old attribute file (ATR): raw bytes of a fixed size, a 128-byte
// header and four lists of twelve 12-byte Shift-JIS names (sort, form,
// condition, remark), each name filled up with zero bytes. The 704-byte file
// ("Lumo ver3.1 Atr File") has twelve slots per list, the 752-byte one
// ("Lumo ver3.0 Atr File") thirteen, the last never used. Header bytes
// 120..123 mark one sort name and one remark name (flag and position each).
//
// RAttributeOLD holds one such file for one read or write: an image of its
// slots, gaps included. Made and deleted by the template conversions.

enum class TAtrFormat { Bytes704, Bytes752 };

enum TAtrList : int { alSort = 0, alForm = 1, alCondition = 2, alRemark = 3 };
inline constexpr int kAtrListCount = 4;
inline constexpr int kAtrNameCount = 12;
inline constexpr std::size_t kAtrNameBytes = 12;
inline constexpr std::size_t kAtrHeaderBytes = 128;

// The mark kinds of SetMark.
inline constexpr int kAtrSortMark = 1;
inline constexpr int kAtrRemarkMark = 2;

class RAttributeOLD {
public:
    RAttributeOLD();

    // 1 when read, else 0 with the code (1 cannot open, 2 cannot read
    // whole, 4 not a file of this kind) in error when it is not null.
    int ReadAtrFile(const NativePath& fileName, int32_t* error = nullptr);
    // 1 when written, else 0 (1 cannot create, 3 cannot write whole). The
    // file is written through a temporary file in its folder and renamed over
    // the target, so a failure leaves a previous file as it was.
    int WriteAtrFile(const NativePath& fileName, int32_t* error = nullptr);

    // Also puts the format text at the start of the header.
    void SetFormat(TAtrFormat format);
    TAtrFormat GetFormat() const { return format_; }
    // Empties the lists and drops the marks.
    void ClearLists();

    // Non-empty names of a list; 0 for a list outside 0..3.
    int GetCount(int list) const;
    // Empty for a list or position outside the lists.
    std::string GetName(int list, int position) const;
    // Puts a name (cut to 12 bytes, never splitting a character) at the
    // position, or just after the list's last name when that lies before it,
    // so no gap arises. An empty name and a position outside 0..11 are
    // ignored. The position the name landed at, -1 when ignored.
    int SetName(int list, int position, const std::string& name);
    // The marked position of the sort or remark list, -1 when none.
    int GetMark(int list) const;
    // Kind 1 marks the sort list, kind 2 the remark list; other pairs and
    // positions outside 0..11 do nothing.
    void SetMark(int list, int position, int kind);

    const unsigned char* HeaderBlock() const { return header_; }
    const NativePath& GetFileName() const { return fileName_; }
    // Why the last read or write failed, for the user.
    const std::string& GetError() const { return error_; }

private:
    struct Mark {
        bool set = false;
        int position = 0;
    };

    int Fail(int32_t* error, int32_t code, const std::string& reason);
    void Reset();
    void Recount(int list);
    static std::size_t FileSize(TAtrFormat format);
    static const char* FormatText(TAtrFormat format);
    static std::size_t ListOffset(TAtrFormat format, int list);

    TAtrFormat format_ = TAtrFormat::Bytes704;
    NativePath fileName_;
    unsigned char header_[kAtrHeaderBytes] {};
    std::string names_[kAtrListCount][kAtrNameCount];
    int counts_[kAtrListCount] {};
    Mark sortMark_;
    Mark remarkMark_;
    std::string error_;
};
