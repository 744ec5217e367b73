#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TEditEx;
class TNumEdit;
class TNumUpDown;
class TOrinManager;
struct TSheetPrintRequest;

// The Data Print dialog: the printer, the sheet, the rows, copies and
// collating, the first page number, title and subtitle, normal or short
// choice names and the rows per page. It only collects the settings; made
// and freed by each Print Data command. Reads the document's counts and
// borehole index through the manager it is given, which outlives it.
class TSheetPrintDlg : public QDialog {
    Q_OBJECT
public:
    TSheetPrintDlg(TOrinManager* manager, int language, QWidget* parent = nullptr);
    ~TSheetPrintDlg() override;

    // What PrintSheet is handed after OK (texts as Shift-JIS).
    void TakeRequest(TSheetPrintRequest& request) const;

    void SheetSelectComboJChange(int index);
    void RangeSelectRadioClick();
    void RangeAllRadioClick();
    void TitleBoxChange();
    void NumPrintBoxChange();
    void PrintPageOnMulClick();
    void SetRowCountCheckClick();
    void PropertyButtonClick();
    void BitBtn1Click();

    bool TitleEdited() const { return titleEdited_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ShowPrinter();
    QString Text(const char* japanese, const char* english) const;
    // The sheet chosen, as the Japanese list's index.
    int SheetIndex() const;

    TOrinManager* manager_;
    int language_;
    bool titleEdited_ = false;
    bool shown_ = false;

    QGroupBox* printerGroup_;
    QLabel* printerDeviceLabel_;
    QLabel* printerConditionBox_;
    QLabel* printerLocLabel_;
    QLabel* printerLocBox_;
    QPushButton* propertyButton_;
    QGroupBox* rangeGroup_;
    QLabel* sheetNameLabel_;
    QComboBox* sheetSelectComboJ_;
    QComboBox* sheetSelectComboE_;
    QRadioButton* rangeAllRadio_;
    QRadioButton* rangeSelectRadio_;
    TNumEdit* rangeStartBox_;
    TNumEdit* rangeEndBox_;
    QLabel* rangeStartLabel_;
    QLabel* rangeEndLabel_;
    QRadioButton* rangeSelectedRadio_;
    QGroupBox* printerSetupGroup_;
    QLabel* numPrintLabel_;
    TNumEdit* numPrintBox_;
    TNumUpDown* numUpDown1_;
    QCheckBox* printPageOnMul_;
    QLabel* image1_;
    QLabel* image2_;
    QLabel* startPageLabel_;
    TNumEdit* startPageBox_;
    TNumUpDown* numUpDown2_;
    QGroupBox* printTitlesGroup_;
    QLabel* titleLabel_;
    TEditEx* titleBox_;
    QLabel* subtitleLabel_;
    TEditEx* subtitleBox_;
    QRadioButton* outputNormal_;
    QRadioButton* outputShort_;
    QGroupBox* extraSettingGroup_;
    QCheckBox* setRowCountCheck_;
    TNumEdit* rowCountBox_;
    QPushButton* bitBtn1_;
    QPushButton* cancelButton_;
};

// Runs the dialog modally over parent; true on OK with the request filled.
bool RunSheetPrintDialog(TOrinManager* manager, int language, QWidget* parent, TSheetPrintRequest& request);
