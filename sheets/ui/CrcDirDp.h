#pragma once

#include "model/DataRecords.h"
#include "sheets/ui/GridSheetForm.h"

// The azimuth and inclination adjustment sheet (window kind 3): one row
// per direction point with its recorded and adjusted depth, azimuth and
// inclination in whole degrees. The entry row becomes a point with its first
// committed value; points the sheet did not make (edit flag other than 1)
// are read-only but can be deleted. Every change goes through the document
// manager, which recomputes the strike and dip of the discontinuities.
class TSheetCorrectDirDip final : public TGridSheetForm {
    Q_OBJECT
public:
    explicit TSheetCorrectDirDip(int language, QWidget* parent = nullptr);
    ~TSheetCorrectDirDip() override;

    // The adjusted depths changed: the Adj. Depth range follows, the sheet refreshes.
    void DepthsRecomputed() override;
    QString CellText(int col, int row) const override;

protected:
    bool IsReadOnlyCell(int col, int row, bool fixedColumn) override;
    bool LoadEditRecord(int row, bool entryRow, int lastDataRow) override;
    bool EditNumber(int col, double& value) override;
    void CommitEdit() override;
    void DeleteSelection() override;

private:
    void SetDepthRanges();

    tagDirectionPoint editPoint_ {};
};
