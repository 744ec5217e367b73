#pragma once

#include "platform/Paths.h"

#include <functional>
#include <string>

class RDIBitmap;
class RLumImageFile;

enum class TRevisedWrite {
    Written,
    // The progress callback asked to stop.
    Cancelled,
    Failed,
    // The target's volume has no more free space than the source's size.
    NoSpace,
    // The target exists already (it is never replaced).
    Exists,
};

// Writes a revised copy of an opened Lum image as a new file.
//
// The copy keeps the source's 512-byte header block except bytes 96 to 104
// (zeroed) and the colour correction at 136 to 149 ("CO" and three " 00"):
// its pixels carry the colour offsets already. The records follow in the
// source's order, records whose depth tag is negative (fillers of an earlier
// revision) left out, then filler records (tag 0xFFFFFFFF, the rest 0) up
// to a multiple of 128 records.
//
// The source's records go through in blocks of page rows (raw's height):
// each block's kept records land in raw's rows 0..k-1 (blue, green, red)
// by the reader's record layout, revise(k) fills revised's rows 0..k-1,
// and those go back into the records' colour bytes (a fourth byte of a
// pixel kept as it was). The record count is the reader's, from the real
// file length. progress(position, blocks) is called before the first block
// with 0 and after each block with the blocks done; false stops the write.
//
// The file is written beside the target under a temporary name and put in
// place only when complete, without replacing a file that appeared
// meanwhile; nothing is left after a failure or a stop.
TRevisedWrite WriteRevisedLumImage(const RLumImageFile& source, const NativePath& target, RDIBitmap& raw,
    RDIBitmap& revised, const std::function<void(int lines)>& revise,
    const std::function<bool(int position, int blocks)>& progress);
