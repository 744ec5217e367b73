#pragma once

#include "controls/ui/CmpPack.h"

#include <QPixmap>
#include <QToolButton>

#include <memory>
#include <vector>

// A speed button: a tool button that, with a group index other than 0,
// stays down when clicked and raises the other buttons of its group on the
// same parent; a down button is raised by a click only with AllowAllUp.
// Its glyph holds NumGlyphs pictures side by side (up, disabled, down).
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 23;
    static constexpr int kDefaultHeight = 22;

    explicit TSpeedButton(QWidget* parent);

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int group);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }
    bool Down() const { return isChecked(); }
    void SetDown(bool down);
    int Margin() const { return margin_; }
    void SetMargin(int margin) { margin_ = margin; }
    const QPixmap& Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);

protected:
    void nextCheckState() override;

private:
    void RaiseGroup();
    void ShowGlyph();

    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    int margin_ = -1;
    int numGlyphs_ = 1;
    QPixmap glyph_;
};

// The glyph count of a picture holding square glyphs side by side: 1 for
// an empty picture, at most 4.
int GlyphCount(int width, int height);

// Pictures of one size, handed out by position.
class TImageList {
public:
    TImageList(int width, int height)
        : width_(width)
        , height_(height)
    {
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    void Add(const QPixmap& image) { images_.push_back(image); }
    const QPixmap& Image(int position) const { return images_[position]; }

private:
    int width_;
    int height_;
    std::vector<QPixmap> images_;
};

// What the two layouts of package buttons have in common: button size,
// spacing, margins and whether the buttons are centred.
class TButtonLayout {
public:
    int Height() const { return height_; }
    bool HorizJustify() const { return horizJustify_; }
    int Left() const { return left_; }
    int Margin() const { return margin_; }
    int Spacing() const { return spacing_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    bool VertJustify() const { return vertJustify_; }

protected:
    int height_ = 25;
    bool horizJustify_ = false;
    int left_ = 4;
    int margin_ = 0;
    int spacing_ = 4;
    int top_ = 4;
    int width_ = 25;
    bool vertJustify_ = true;
};

class TSelectPackage;

// The layout of a select package's buttons.
class TBtnPackedInfo : public TButtonLayout {
public:
    explicit TBtnPackedInfo(TSelectPackage* package);
    virtual ~TBtnPackedInfo() = default;

    bool AllowAllUp() const { return allowAllUp_; }
    int GroupIndex() const { return groupIndex_; }
    const TImageList* Images() const { return images_; }

    virtual void ResetButtons();
    virtual void SetAllowAllUp(bool on);
    virtual void SetGroupIndex(int group);
    virtual void SetHeight(int value);
    virtual void SetHorizJustify(bool on);
    virtual void SetLeft(int value);
    virtual void SetMargin(int value);
    virtual void SetSpacing(int value);
    virtual void SetTop(int value);
    virtual void SetWidth(int value);
    virtual void SetVertJustify(bool on);
    // Not owned; the caller keeps the list alive while it is set.
    void SetImages(const TImageList* images);
    void SetOwnerSize(int, int) { ResetButtons(); }

private:
    void AssignGlyphs();

    TSelectPackage* package_;
    bool allowAllUp_ = false;
    int groupIndex_;
    const TImageList* images_ = nullptr;
};

// A row of select buttons, one per item, laid out on every resize.
class TSelectPackage : public TPackage {
    Q_OBJECT
public:
    explicit TSelectPackage(QWidget* owner = nullptr);
    ~TSelectPackage() override;

    TBtnPackedInfo& Buttons() { return *buttons_; }
    // The buttons in row order.
    std::vector<TSpeedButton*> ButtonList() const;

    int GetCount() const override;
    // The count follows from the layout.
    void SetCount(int) override { }
    void SetItemIndex(int index) override;
    void SetItemEnabled(bool on) override;
    virtual bool GetItemEnabled() const;
    virtual void OnItemClick(QObject* sender);
    // A button's click is being handled (its button must outlive it).
    bool InClick() const { return clicks_ > 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void HandleClick(QObject* sender);

    std::unique_ptr<TBtnPackedInfo> buttons_;
    int clicks_ = 0;
};

class TStepPackage;

// The layout of a step package's two buttons.
class TStepBtnInfo : public TButtonLayout {
public:
    explicit TStepBtnInfo(TStepPackage* package);
    virtual ~TStepBtnInfo() = default;

    QPixmap NextGlyph() const;
    QPixmap PrevGlyph() const;

    virtual void SetHeight(int value);
    virtual void SetHorizJustify(bool on);
    virtual void SetLeft(int value);
    virtual void SetMargin(int value);
    virtual void SetSpacing(int value);
    virtual void SetTop(int value);
    virtual void SetWidth(int value);
    virtual void SetVertJustify(bool on);
    virtual void ResetButtons();
    void SetNextGlyph(const QPixmap& glyph);
    void SetPrevGlyph(const QPixmap& glyph);

private:
    TStepPackage* package_;
};

// A previous and a next button that step the item through a count of
// items; each is disabled at its end of the range.
class TStepPackage : public TPackage {
    Q_OBJECT
public:
    explicit TStepPackage(QWidget* owner = nullptr);
    ~TStepPackage() override;

    TStepBtnInfo& Buttons() { return *buttons_; }
    TSpeedButton* PreviousButton() const { return previous_; }
    TSpeedButton* NextButton() const { return next_; }
    void SetNumGlyph(char count);
    char GetNumGlyph() const;

    int GetCount() const override { return count_; }
    void SetCount(int count) override;
    bool NotifyChannel(QObject* component, TOperation operation) override;
    void SetItemIndex(int index) override;
    void SetItemEnabled(bool on) override;
    void Loaded() override;
    virtual bool GetItemEnabled() const;
    virtual void OnItemClick(QObject* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Enables the buttons by the item's place in the range.
    void ShowButtonStates();

    int count_ = 0;
    TSpeedButton* previous_;
    TSpeedButton* next_;
    std::unique_ptr<TStepBtnInfo> buttons_;
};
