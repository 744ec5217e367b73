/*
 * Keeps a bar and an edit field in step for each of three colour offsets and decides when the view
 * applies them. A change is clamped into bars_, copied to the other control and passed to
 * ApplyOffsets, which applies it at once or leaves it pending. echoState_ records what started the
 * change, so that a control set from here does not start another.
 */
#include "images/ColorAdjustModel.h"

#include <algorithm>

namespace {

bool ValidChannel(int channel)
{
    return channel >= ChannelRed && channel <= ChannelBlue;
}

} // namespace

int ClampColorOffset(int offset)
{
    return std::clamp(offset, kColorOffsetMin, kColorOffsetMax);
}

TColorAdjustModel::TColorAdjustModel(TColorAdjustView& view)
    : view_(view)
{
}

void TColorAdjustModel::SetColorOffsets(int red, int green, int blue)
{
    // The order must match the channel numbers, since ApplyOffsets reads bars_ by ChannelRed,
    // ChannelGreen and ChannelBlue.
    const int values[3] = { ClampColorOffset(red), ClampColorOffset(green), ClampColorOffset(blue) };
    // Neither control may echo into the other while both are being set.
    echoState_ = EchoGroupStep;
    for (int c = 0; c < 3; ++c) {
        bars_[c] = values[c];
        view_.SetEditValue(c, values[c]);
        view_.SetBarPosition(c, values[c]);
    }
    echoState_ = EchoIdle;
}

// updateEnabled_ doubles as the mark of pending offsets: a deferred change sets it, applying
// clears it, and OkClicked tests it.
void TColorAdjustModel::ApplyOffsets(bool now)
{
    if (now) {
        view_.ApplyColorOffsets(bars_[ChannelRed], bars_[ChannelGreen], bars_[ChannelBlue]);
        SetUpdate(false);
    } else {
        SetUpdate(true);
    }
    SetSave(true);
}

void TColorAdjustModel::BarChanged(int channel, int position)
{
    if (!ValidChannel(channel) || echoState_ == EchoEditDrivesBar)
        return;
    bars_[channel] = ClampColorOffset(position);
    // A bar reporting during a group change only refreshes its edit field; StepAll applies once,
    // after all three channels are set.
    if (echoState_ == EchoGroupStep) {
        view_.SetEditValue(channel, bars_[channel]);
        return;
    }
    echoState_ = EchoBarDrivesEdit;
    view_.SetEditValue(channel, bars_[channel]);
    ApplyOffsets(alwaysUpdate_);
    echoState_ = EchoIdle;
}

void TColorAdjustModel::EditChanged(int channel, int value)
{
    if (!ValidChannel(channel) || echoState_ == EchoBarDrivesEdit || echoState_ == EchoGroupStep)
        return;
    echoState_ = EchoEditDrivesBar;
    bars_[channel] = ClampColorOffset(value);
    view_.SetBarPosition(channel, bars_[channel]);
    ApplyOffsets(alwaysUpdate_);
    echoState_ = EchoIdle;
}

void TColorAdjustModel::StepAll(int delta)
{
    echoState_ = EchoGroupStep;
    for (int c = 0; c < 3; ++c) {
        // Each channel is clamped by itself, so one at its limit stays while the others move, and
        // stepping back does not restore the old differences.
        bars_[c] = ClampColorOffset(bars_[c] + delta);
        view_.SetBarPosition(c, bars_[c]);
        view_.SetEditValue(c, bars_[c]);
    }
    ApplyOffsets(alwaysUpdate_);
    echoState_ = EchoIdle;
}

void TColorAdjustModel::SaveClicked()
{
    view_.SaveColorOffsets();
}

void TColorAdjustModel::OkClicked()
{
    if (updateEnabled_)
        ApplyOffsets(true);
    view_.CloseDialog();
}

// Neither applies pending offsets nor takes back those already applied.
void TColorAdjustModel::CancelClicked()
{
    view_.CloseDialog();
}

void TColorAdjustModel::Shown()
{
    SetUpdate(false);
    echoState_ = EchoIdle;
}

int TColorAdjustModel::Offset(int channel) const
{
    return ValidChannel(channel) ? bars_[channel] : 0;
}

void TColorAdjustModel::SetUpdate(bool enabled)
{
    updateEnabled_ = enabled;
    view_.SetUpdateEnabled(enabled);
}

void TColorAdjustModel::SetSave(bool enabled)
{
    saveEnabled_ = enabled;
    view_.SetSaveEnabled(enabled);
}
