#pragma once

#include "images/ColorAdjustModel.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QScrollBar;
class TNumEdit;

// The modeless colour adjustment dialog, stays on top. The main window
// creates one for its lifetime and hands it the manager's services through
// the three callbacks; the dialog only hides when it is closed.
class TColorAdjustDlg : public QDialog, private TColorAdjustView {
    Q_OBJECT
public:
    explicit TColorAdjustDlg(int language, QWidget* parent = nullptr);
    ~TColorAdjustDlg() override;

    void SetColorOffsets(int red, int green, int blue) { model_.SetColorOffsets(red, green, blue); }
    void ApplyOffsets(bool now) { model_.ApplyOffsets(now); }
    bool AlwaysUpdate() const { return model_.AlwaysUpdate(); }
    int EchoState() const { return model_.EchoState(); }
    int Offset(int channel) const { return model_.Offset(channel); }
    // Number of the Lum window whose offsets are shown; -1 when none.
    int Tag() const { return model_.Tag; }
    void SetTag(int tag) { model_.Tag = tag; }

    // The offsets for the active Lum window, which re-reads its lines.
    std::function<void(int red, int green, int blue)> OnApply;
    // The active window's offsets into its image header.
    std::function<void()> OnSave;
    // The dialog is closed (hidden).
    std::function<void()> OnClosed;

    TNumEdit* CAdjVal[3];
    QScrollBar* CAdjScrl[3];
    QPushButton* CAdjSpanDecAll;
    QPushButton* CAdjDecAll;
    QPushButton* CAdjIncAll;
    QPushButton* CAdjSpanIncAll;
    QCheckBox* CAdjRefresh;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* CAdjUpdate;
    QPushButton* CAdjSave;

    // Esc closes as Cancel does.
    void reject() override { model_.CancelClicked(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetBarPosition(int channel, int position) override;
    void SetEditValue(int channel, int value) override;
    void SetUpdateEnabled(bool enabled) override;
    void SetSaveEnabled(bool enabled) override;
    void ApplyColorOffsets(int red, int green, int blue) override;
    void SaveColorOffsets() override;
    void CloseDialog() override;
    void TypeMinus();

    TColorAdjustModel model_;
};
