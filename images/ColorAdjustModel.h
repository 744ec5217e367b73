#pragma once

// The colour adjustment dialog without its widgets: three offsets (red,
// green, blue, -99..99) each shown by a scroll bar and a number edit that
// echo each other, the group buttons that step all three bars, and the
// Always Update, Update and Save decisions.
//
// The echo state keeps one user change from bouncing between a bar and its
// edit: the form's change signals come back into BarChanged and EditChanged
// while the model is itself setting the other control, and are then
// ignored. The form owns the model for the dialog's lifetime and implements
// TColorAdjustView; the view must outlive the model.

enum TColorChannel { ChannelRed = 0, ChannelGreen = 1, ChannelBlue = 2 };

enum TColorEchoState {
    EchoIdle = 0,
    EchoBarDrivesEdit = 1,
    EchoEditDrivesBar = 2,
    EchoGroupStep = 3,
};

inline constexpr int kColorOffsetMin = -99;
inline constexpr int kColorOffsetMax = 99;
inline constexpr int kColorSmallStep = 1;
inline constexpr int kColorLargeStep = 10;

int ClampColorOffset(int offset);

// What the model asks of its form and, through it, of the document manager.
class TColorAdjustView {
public:
    virtual ~TColorAdjustView() = default;
    // May call back into BarChanged / EditChanged, as the controls' change
    // signals do.
    virtual void SetBarPosition(int channel, int position) = 0;
    virtual void SetEditValue(int channel, int value) = 0;
    virtual void SetUpdateEnabled(bool enabled) = 0;
    virtual void SetSaveEnabled(bool enabled) = 0;
    // The offsets go to the active Lum window, which re-reads its lines.
    virtual void ApplyColorOffsets(int red, int green, int blue) = 0;
    // The active window's offsets are written into its image header.
    virtual void SaveColorOffsets() = 0;
    // The manager learns that the dialog is closed; the form hides.
    virtual void CloseDialog() = 0;
};

class TColorAdjustModel {
public:
    explicit TColorAdjustModel(TColorAdjustView& view);

    // New offsets into all bars and edits; the echo state returns to idle.
    void SetColorOffsets(int red, int green, int blue);
    // Applies the bar positions now, or only enables Update; Save is
    // enabled either way.
    void ApplyOffsets(bool now);

    void BarChanged(int channel, int position);
    void EditChanged(int channel, int value);
    // The group buttons: every bar moved by delta (stopping at the limits),
    // then one application of the offsets.
    void StepAll(int delta);

    void SetAlwaysUpdate(bool on) { alwaysUpdate_ = on; }
    void UpdateClicked() { ApplyOffsets(true); }
    void SaveClicked();
    // OK applies what is not yet applied; Cancel keeps what already was.
    void OkClicked();
    void CancelClicked();
    void Shown();

    bool AlwaysUpdate() const { return alwaysUpdate_; }
    int EchoState() const { return echoState_; }
    bool UpdateEnabled() const { return updateEnabled_; }
    bool SaveEnabled() const { return saveEnabled_; }
    // The bar position of a channel; 0 for an unknown channel.
    int Offset(int channel) const;

    // Number of the Lum window whose offsets are shown; -1 when none.
    int Tag = -1;

private:
    void SetUpdate(bool enabled);
    void SetSave(bool enabled);

    TColorAdjustView& view_;
    int bars_[3] = { 0, 0, 0 };
    int echoState_ = EchoIdle;
    bool alwaysUpdate_ = false;
    bool updateEnabled_ = false;
    bool saveEnabled_ = false;
};
