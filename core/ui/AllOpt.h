#pragma once

#include "core/OrinOptions.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TIntEdit;
class TNumUpDown;
class TOrinManager;

// The options dialog. Made by the main window's General command, shown
// modally and deleted by it. It edits a copy of the program options and
// hands the copy to the manager only when it ends with OK. The display
// settings run through `displayOptions` (the image side's dialog, given the
// copy and the language; true on OK); without it that button is off.
class TAllOption : public QDialog {
    Q_OBJECT
public:
    using DisplayOptions = std::function<bool(tagOrinOptions& options, int language)>;

    TAllOption(TOrinManager* manager, DisplayOptions displayOptions, QWidget* parent = nullptr);
    ~TAllOption() override;

    const tagOrinOptions& Copy() const { return options_; }
    void done(int result) override;

    void ViewSettingButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FormClose();

    TOrinManager* manager_;
    DisplayOptions displayOptions_;
    tagOrinOptions options_ {};
    QTabWidget* pages_;
    QWidget* generalTab_;
    QWidget* imageTab_;
    QWidget* discoTab_;
    QLabel* widthDecimalsLabel_;
    TIntEdit* widthDecimalsBox_;
    TNumUpDown* widthDecimalsUpDown_;
    QLabel* widthStepLabel_;
    QComboBox* widthStepCombo_;
    QGroupBox* widthCalcGroup_;
    QButtonGroup* widthCalc_;
    QGroupBox* controlBtnGroup_;
    QLabel* buttonSzLabel_;
    TIntEdit* imgCtlBtnSz_;
    TNumUpDown* imgCtlBtnSzUpDown_;
    QPushButton* viewSettingButton_;
    QGroupBox* moveDirGroup_;
    QButtonGroup* moveDir_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
