/*
 * Checks the model behind a colour dialog in which each of three channels has a bar and an edit
 * field showing the same offset. The model sets controls through the view, and the fake view
 * answers at once by calling back into the model, as real controls would. The tests therefore
 * check that such an echo does not change the offset again and that the model returns to EchoIdle.
 * Applying, saving and closing are recorded as strings, so their order and number can be compared.
 */
#include "images/ColorAdjustModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Behaves like the form: setting a control raises its change signal, which
// comes back into the model.
class FakeView : public TColorAdjustView {
public:
    TColorAdjustModel* model = nullptr;
    int bars[3] = { 0, 0, 0 };
    int edits[3] = { 0, 0, 0 };
    bool update = false;
    bool save = false;
    std::vector<std::string> calls;

    void SetBarPosition(int c, int p) override
    {
        // An unchanged value raises no signal. Without this check the bar and the edit could keep
        // setting each other.
        if (bars[c] == p)
            return;
        bars[c] = p;
        model->BarChanged(c, p);
    }
    void SetEditValue(int c, int v) override
    {
        if (edits[c] == v)
            return;
        edits[c] = v;
        model->EditChanged(c, v);
    }
    void SetUpdateEnabled(bool e) override { update = e; }
    void SetSaveEnabled(bool e) override { save = e; }
    void ApplyColorOffsets(int r, int g, int b) override
    {
        calls.push_back("apply " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
    }
    void SaveColorOffsets() override { calls.push_back("save"); }
    void CloseDialog() override { calls.push_back("close"); }

    // The user's own change of a control.
    void UserMovesBar(int c, int p)
    {
        // Written straight into the array, because a control the user has moved already shows its
        // value before it signals; SetBarPosition would be the model's own way in.
        bars[c] = p;
        model->BarChanged(c, p);
    }
    void UserTypes(int c, int v)
    {
        edits[c] = v;
        model->EditChanged(c, v);
    }
};

struct ColorAdjust : ::testing::Test {
    FakeView view;
    TColorAdjustModel model { view };
    ColorAdjust()
    {
        // The view needs its model before Shown, since any control the model sets there would
        // signal back through this pointer.
        view.model = &model;
        model.Shown();
    }
};

} // namespace

TEST_F(ColorAdjust, SetOffsetsFillsBothControlsWithoutApplying)
{
    model.SetColorOffsets(5, -7, 120);
    EXPECT_EQ(view.bars[0], 5);
    EXPECT_EQ(view.edits[1], -7);
    // 120 is cut to the limit of 99 before it reaches the controls, so the bar, the edit and the
    // stored offset agree.
    EXPECT_EQ(view.bars[2], 99);
    EXPECT_EQ(view.edits[2], 99);
    EXPECT_EQ(model.Offset(ChannelBlue), 99);
    EXPECT_EQ(model.EchoState(), EchoIdle);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(view.update);
}

TEST_F(ColorAdjust, WithoutAlwaysUpdateABarEnablesUpdateAndSaveOnly)
{
    view.UserMovesBar(ChannelRed, 30);
    EXPECT_EQ(view.edits[0], 30);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(view.update);
    EXPECT_TRUE(view.save);
    EXPECT_EQ(model.EchoState(), EchoIdle);

    model.UpdateClicked();
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0], "apply 30 0 0");
    EXPECT_FALSE(view.update);
    EXPECT_TRUE(view.save);
}

TEST_F(ColorAdjust, WithAlwaysUpdateEveryChangeAppliesOnce)
{
    model.SetAlwaysUpdate(true);
    view.UserMovesBar(ChannelGreen, -4);
    view.UserTypes(ChannelBlue, 12);
    EXPECT_EQ(view.bars[2], 12);
    // Stepping moves all three channels but applies once, with the final values: 0 -4 12 becomes 1
    // -3 13 in a single call.
    model.StepAll(kColorSmallStep);
    const std::vector<std::string> expect { "apply 0 -4 0", "apply 0 -4 12", "apply 1 -3 13" };
    EXPECT_EQ(view.calls, expect);
    EXPECT_FALSE(view.update);
    EXPECT_EQ(model.EchoState(), EchoIdle);
}

TEST_F(ColorAdjust, GroupStepsStopAtTheLimits)
{
    // Each channel stops at -99 or 99 by itself while the others move on: 95 + 10 is held at 99,
    // while 0 becomes 10 and -99 becomes -89. The distances between channels may therefore change.
    const struct {
        int start[3];
        int delta;
        int expect[3];
    } cases[] = {
        { { 95, 0, -99 }, kColorLargeStep, { 99, 10, -89 } },
        { { 95, 0, -99 }, -kColorLargeStep, { 85, -10, -99 } },
        { { 99, 98, -99 }, kColorSmallStep, { 99, 99, -98 } },
        { { -99, 0, 1 }, -kColorSmallStep, { -99, -1, 0 } },
    };
    for (const auto& c : cases) {
        model.SetColorOffsets(c.start[0], c.start[1], c.start[2]);
        view.calls.clear();
        model.StepAll(c.delta);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(model.Offset(ch), c.expect[ch]) << c.delta << " channel " << ch;
            EXPECT_EQ(view.bars[ch], c.expect[ch]);
            EXPECT_EQ(view.edits[ch], c.expect[ch]);
        }
        EXPECT_TRUE(view.calls.empty());
        EXPECT_TRUE(view.update);
    }
}

TEST_F(ColorAdjust, OkAppliesPendingChangesCancelKeepsApplied)
{
    view.UserMovesBar(ChannelRed, 8);
    model.OkClicked();
    const std::vector<std::string> ok { "apply 8 0 0", "close" };
    EXPECT_EQ(view.calls, ok);

    view.calls.clear();
    // Nothing is pending after the first OK, so the second one closes without applying again.
    model.OkClicked();
    EXPECT_EQ(view.calls, std::vector<std::string> { "close" });

    view.calls.clear();
    view.UserMovesBar(ChannelRed, 9);
    model.CancelClicked();
    EXPECT_EQ(view.calls, std::vector<std::string> { "close" });
    // Cancelling applies nothing, yet the model keeps the moved value; it does not go back to the
    // 8 applied before.
    EXPECT_EQ(model.Offset(ChannelRed), 9);

    model.SaveClicked();
    EXPECT_EQ(view.calls.back(), "save");
}

TEST_F(ColorAdjust, EchoesFromTheOtherControlAreIgnored)
{
    // A signal from the edit while the bar drives it (and the reverse)
    // changes nothing.
    struct EchoingView : FakeView {
        int echoed = 0;
        void SetEditValue(int c, int v) override
        {
            edits[c] = v;
            // Signals a different value from the one set. If the model took the echo as input, the
            // offset would become 20 + 50 = 70 instead of 20.
            model->EditChanged(c, v + 50);
            ++echoed;
        }
    } echoing;
    TColorAdjustModel m { echoing };
    echoing.model = &m;
    echoing.UserMovesBar(ChannelRed, 20);
    EXPECT_EQ(m.Offset(ChannelRed), 20);
    EXPECT_EQ(echoing.bars[0], 20);
    EXPECT_EQ(echoing.echoed, 1);

    // Channel numbers outside 0 to 2 are ignored on input and read back as 0.
    m.BarChanged(7, 3);
    m.EditChanged(-1, 3);
    EXPECT_EQ(m.Offset(7), 0);
    EXPECT_EQ(m.EchoState(), EchoIdle);
}
