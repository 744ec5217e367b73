#pragma once

#include "images/DisplayOptionValues.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class TNumEdit;
struct tagOrinOptions;

// The display options of a Lum window, or the defaults of new windows in
// the general options dialog. Created by its caller for one use: the caller
// fills the values, shows it modally and reads them back after OK. Only the
// side of the caller's language is built when it is shown.
class TLumWnDispOption : public QDialog, public tagDisplayOptionValues {
    Q_OBJECT
public:
    explicit TLumWnDispOption(QWidget* parent = nullptr);
    ~TLumWnDispOption() override;

    // Runs the colour choice; true with a colour chosen. The default shows
    // a colour dialog.
    std::function<bool(QColor& colour)> ChooseColor;

    QTabWidget* Side = nullptr;
    QButtonGroup* TypeDepth = nullptr;
    QButtonGroup* DispType = nullptr;
    QButtonGroup* Type3D = nullptr;
    QGroupBox* DispTypeBox = nullptr;
    QGroupBox* Type3DBox = nullptr;
    QCheckBox* DispDrawLineCheck = nullptr;
    QCheckBox* DispCuttingLineCheck = nullptr;
    QCheckBox* DispKivFrameCheck = nullptr;
    TNumEdit* AngleEdit = nullptr;
    QSlider* RotSpeed = nullptr;
    QPushButton* TextColButton = nullptr;
    QPushButton* BackColButton = nullptr;
    QPushButton* GridColButton = nullptr;
    QFrame* TextColShape = nullptr;
    QFrame* BackColShape = nullptr;
    QFrame* GridColShape = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The program defaults of new windows, as the general options dialog
    // exchanges them (draw-line choices always enabled).
    void LoadDefaults(const tagOrinOptions& options, int language);
    void StoreDefaults(tagOrinOptions& options) const;

    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void PickColour(QFrame* shape);

    std::int32_t colours_[3] = { 0, 0, 0 }; // text, background, gauge as 0x00BBGGRR
};

// Runs the dialog modally on the program defaults; true on OK, with the
// options changed.
bool EditDisplayOptionDefaults(tagOrinOptions& options, int language, QWidget* parent);
