#pragma once

class TDataManager;
class TDrawLines;

// Puts the open document's discontinuities, widths and comments that lie in
// the overlay's depth window into the overlay of a Lum window, with the
// comments attached to them, and the frames of the linked KIV images that
// reach into it. Nothing is added when no document is open.
void FillLumMarks(TDrawLines& overlay);
// The same from one document's records, leaving the overlay's notation as it is.
void FillLumMarksFrom(TDrawLines& overlay, TDataManager& store);
