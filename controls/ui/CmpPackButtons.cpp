/*
 * Builds and drives two packages of speed buttons: a row that selects one item per button, and a
 * previous/next pair that steps through a count. Each package owns a layout object that holds
 * sizes and margins and places the buttons, again after a resize. A click goes to the package's
 * OnItemClick, where handlers may refuse or redirect it before the new item is stored and the
 * associate is involved. The select row is found afresh among the package's children, since a
 * layout change destroys and recreates its buttons, so button pointers must not be kept across
 * handler calls. The step pair lives as long as its package.
 */
#include "controls/ui/CmpPackButtons.h"

#include "controls/ui/CmpPackMenu.h"

#include <QIcon>
#include <QResizeEvent>

#include <algorithm>

using namespace packagelinks;

namespace {

// A widget's own enabled flag, whatever its parents say.
bool OwnEnabled(const QWidget* w)
{
    // Qt sets this attribute when the widget itself is disabled, while isEnabled() is also false
    // under a disabled parent. Copying isEnabled() to a button would leave it disabled after the
    // form is enabled again.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

int GlyphCount(int width, int height)
{
    // Keeps the division below from a zero height, as an empty picture has.
    if (height <= 0)
        return 1;
    // A 48 by 16 picture gives 3; 80 by 16 gives 5, cut to 4; one narrower than it is high gives
    // 0, raised to 1.
    return std::clamp(width / height, 1, 4);
}

// ------------------------------------------------------------ TSpeedButton

TSpeedButton::TSpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    resize(kDefaultWidth, kDefaultHeight);
    // toggled comes from clicks and from setChecked() alike, so the group rule holds for both.
    // Buttons raised by RaiseGroup() emit toggled(false), which is ignored here, so there is no
    // recursion.
    connect(this, &QAbstractButton::toggled, this, [this](bool down) {
        if (down)
            RaiseGroup();
    });
}

void TSpeedButton::SetGroupIndex(int group)
{
    groupIndex_ = group;
    setCheckable(group != 0);
}

void TSpeedButton::SetDown(bool down)
{
    if (!isCheckable() || down == isChecked())
        return;
    // Without AllowAllUp a button can't be raised through here. RaiseGroup() and a refused click
    // therefore call setChecked(false) directly.
    if (!down && !allowAllUp_)
        return;
    setChecked(down);
}

// Qt calls this during a click, before it emits clicked. Returning early keeps a down button down,
// yet clicked is still emitted, so a click on the current item reaches the package again.
void TSpeedButton::nextCheckState()
{
    if (isChecked() && !allowAllUp_)
        return;
    QToolButton::nextCheckState();
}

void TSpeedButton::RaiseGroup()
{
    if (!parentWidget())
        return;
    // Groups count only among direct children of one parent, so equal group indexes on two
    // packages don't disturb each other.
    for (auto* other : parentWidget()->findChildren<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != this && other->groupIndex_ == groupIndex_ && other->isChecked())
            other->setChecked(false);
}

void TSpeedButton::SetGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    // A tool button with an arrow type paints the arrow instead of its icon, so the arrow must go
    // before a glyph can show.
    if (!glyph.isNull())
        setArrowType(Qt::NoArrow);
    ShowGlyph();
}

void TSpeedButton::SetNumGlyphs(int count)
{
    numGlyphs_ = std::clamp(count, 1, 4);
    ShowGlyph();
}

void TSpeedButton::ShowGlyph()
{
    if (glyph_.isNull()) {
        setIcon(QIcon());
        return;
    }
    // A 48 pixel wide glyph with 3 pictures gives parts of 16 pixels at 0, 16 and 32. The minimum
    // of 1 covers a picture with fewer pixels across than its glyph count.
    const int w = std::max(1, glyph_.width() / numGlyphs_);
    auto part = [this, w](int k) { return glyph_.copy(w * k, 0, w, glyph_.height()); };
    // Up, disabled, down: as many as the picture holds.
    QIcon icon(part(0));
    // With a single picture no disabled pixmap is added, and Qt derives the greyed look from the
    // normal one.
    if (numGlyphs_ >= 2)
        icon.addPixmap(part(1), QIcon::Disabled);
    // QIcon::On is the checked state, so this picture shows while the button is down. A fourth
    // picture is cut off but not used.
    if (numGlyphs_ >= 3)
        icon.addPixmap(part(2), QIcon::Normal, QIcon::On);
    setIcon(icon);
    setIconSize(QSize(w, glyph_.height()));
}

// ---------------------------------------------------------- TBtnPackedInfo

TBtnPackedInfo::TBtnPackedInfo(TSelectPackage* package)
    : package_(package)
    , groupIndex_(101)
{
    // Above every group already used by the buttons of the package's owner.
    if (QObject* owner = package->parent())
        for (const auto* b : owner->findChildren<TSpeedButton*>())
            groupIndex_ = std::max(groupIndex_, b->GroupIndex());
}

// Throws the whole row away and builds as many buttons as fit the package's present width, so the
// package's item count can change with each call.
void TBtnPackedInfo::ResetButtons()
{
    // A copy of the list, so deleting buttons doesn't disturb the loop.
    const std::vector<TSpeedButton*> old = package_->ButtonList();
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        TSpeedButton* b = *it;
        if (package_->InClick()) {
            // A button's own click led here: it goes once that returns.
            b->hide();
            // The deferred delete leaves the button alive for a while. Without a parent it is no
            // longer found by ButtonList(), so it can't be counted with the new row.
            b->setParent(nullptr);
            b->deleteLater();
        } else {
            delete b;
        }
    }
    const int bw = width_;
    const int bh = height_;
    const int s = spacing_;
    const int w = package_->width();
    const int h = package_->height();
    const int step = bw + s;
    int n = 0;
    int g = left_;
    // A step of zero or less would break the division; the row then stays empty.
    if (step > 0) {
        if (horizJustify_) {
            // The last button needs no spacing after it, hence the added s. With width 200,
            // buttons of 25, spacing 4 and left 4, the step is 29 and 196 / 29 gives 6 buttons.
            n = std::max(0, (w + s - 2 * left_) / step);
            // Shares the leftover between both sides: in that example (204 - 174) / 2 puts the
            // first button at 15, and the row of 170 pixels ends at 185.
            g = (w + s - step * n) / 2;
        } else {
            // Only the left margin is kept free here; the row may reach the right edge.
            n = std::max(0, (w + s - left_) / step);
        }
    }
    const int top = vertJustify_ ? (h - bh) / 2 : top_;
    const bool enabled = OwnEnabled(package_);
    // isHidden() tells whether the package itself was hidden. isVisible() would also be false
    // while its form is not yet shown, and the buttons would then be hidden for good.
    const bool visible = !package_->isHidden();
    for (int k = 0; k < n; ++k) {
        auto* b = new TSpeedButton(package_);
        b->setGeometry(step * k + g, top, bw, bh);
        b->SetAllowAllUp(allowAllUp_);
        b->SetGroupIndex(groupIndex_);
        b->SetMargin(1);
        b->setEnabled(enabled);
        // A child created after its parent is shown stays invisible until it is shown explicitly.
        b->setVisible(visible);
        QObject::connect(b, &TSpeedButton::clicked, package_, [p = package_, b] { p->OnItemClick(b); });
    }
    // Must come last, as the new buttons carry no glyphs yet.
    AssignGlyphs();
}

void TBtnPackedInfo::SetAllowAllUp(bool on)
{
    // Stored as well as applied, because the next ResetButtons() gives the stored value to the new
    // buttons. No rebuild is needed, since positions don't depend on it.
    allowAllUp_ = on;
    for (TSpeedButton* b : package_->ButtonList())
        b->SetAllowAllUp(on);
}

void TBtnPackedInfo::SetGroupIndex(int group)
{
    groupIndex_ = group;
    for (TSpeedButton* b : package_->ButtonList())
        b->SetGroupIndex(group);
}

void TBtnPackedInfo::SetHeight(int value)
{
    height_ = value;
    ResetButtons();
}

void TBtnPackedInfo::SetHorizJustify(bool on)
{
    if (on == horizJustify_)
        return;
    horizJustify_ = on;
    ResetButtons();
}

void TBtnPackedInfo::SetLeft(int value)
{
    left_ = value;
    ResetButtons();
}

void TBtnPackedInfo::SetMargin(int value)
{
    margin_ = value;
    for (TSpeedButton* b : package_->ButtonList())
        b->SetMargin(value);
}

void TBtnPackedInfo::SetSpacing(int value)
{
    spacing_ = value;
    ResetButtons();
}

void TBtnPackedInfo::SetTop(int value)
{
    top_ = value;
    ResetButtons();
}

void TBtnPackedInfo::SetWidth(int value)
{
    width_ = value;
    ResetButtons();
}

void TBtnPackedInfo::SetVertJustify(bool on)
{
    if (on == vertJustify_)
        return;
    vertJustify_ = on;
    ResetButtons();
}

void TBtnPackedInfo::SetImages(const TImageList* images)
{
    images_ = images;
    AssignGlyphs();
}

void TBtnPackedInfo::AssignGlyphs()
{
    if (!images_)
        return;
    // The pictures share the list's size, so one glyph count serves the whole row.
    const int glyphs = GlyphCount(images_->Width(), images_->Height());
    const std::vector<TSpeedButton*> buttons = package_->ButtonList();
    // Stops at the shorter of the two lists; buttons beyond the last picture stay without a glyph.
    for (int k = 0; k < static_cast<int>(buttons.size()) && k < images_->Count(); ++k) {
        buttons[k]->SetGlyph(images_->Image(k));
        buttons[k]->SetNumGlyphs(glyphs);
    }
}

// ---------------------------------------------------------- TSelectPackage

TSelectPackage::TSelectPackage(QWidget* owner)
    : TPackage(owner)
    , buttons_(std::make_unique<TBtnPackedInfo>(this))
{
}

TSelectPackage::~TSelectPackage()
{
    buttons_.reset();
}

std::vector<TSpeedButton*> TSelectPackage::ButtonList() const
{
    // Qt lists children in the order they were created, which is left to right here. Calling
    // raise() or lower() on a button would change that order and with it the item numbers.
    const QList<TSpeedButton*> list = findChildren<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly);
    return { list.begin(), list.end() };
}

int TSelectPackage::GetCount() const
{
    return static_cast<int>(ButtonList().size());
}

void TSelectPackage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    buttons_->ResetButtons();
}

void TSelectPackage::SetItemIndex(int index)
{
    const std::vector<TSpeedButton*> buttons = ButtonList();
    if (index >= 0 && index < static_cast<int>(buttons.size())) {
        // Checks the button without emitting clicked, so OnItemClick() doesn't run; the previous
        // button is raised through its group.
        buttons[index]->SetDown(true);
        itemIndex_ = index;
    }
    FireChanging(this, index);
}

bool TSelectPackage::GetItemEnabled() const
{
    const std::vector<TSpeedButton*> buttons = ButtonList();
    // The first button speaks for the row, as SetItemEnabled() treats them alike. An empty row
    // counts as disabled.
    return !buttons.empty() && OwnEnabled(buttons.front());
}

void TSelectPackage::SetItemEnabled(bool on)
{
    setEnabled(on);
    // Disabling the package doesn't set the buttons' own flags, which GetItemEnabled() reads, so
    // they are set one by one.
    for (TSpeedButton* b : ButtonList())
        b->setEnabled(OwnEnabled(this));
}

void TSelectPackage::OnItemClick(QObject* sender)
{
    // A counter rather than a flag, so that a click started inside a handler doesn't end the outer
    // one's protection in ResetButtons().
    ++clicks_;
    HandleClick(sender);
    --clicks_;
}

void TSelectPackage::HandleClick(QObject* sender)
{
    std::vector<TSpeedButton*> buttons = ButtonList();
    const int count = static_cast<int>(buttons.size());
    const auto found = std::find(buttons.begin(), buttons.end(), sender);
    // A sender that is not in the row gives i == count, which fails the range checks below, so
    // nothing happens.
    int i = static_cast<int>(found - buttons.begin());
    bool canChange = true;
    if (i < count && onItemClick_)
        onItemClick_(sender, i, canChange);
    // The handler may have resized the package and so replaced the buttons; the old pointers must
    // not be used any more.
    buttons = ButtonList();
    const int n = static_cast<int>(buttons.size());
    if (!canChange) {
        // Refused: the buttons show the current item again.
        if (itemIndex_ >= 0 && itemIndex_ < n)
            buttons[itemIndex_]->SetDown(true);
        else if (i >= 0 && i < n)
            buttons[i]->setChecked(false);
        return;
    }
    if (i >= 0 && i < n) {
        // The handler can change i to select another item, whose button then goes down and raises
        // the clicked one.
        buttons[i]->SetDown(true);
        if (onChanging_)
            onChanging_(sender, i);
    }
    // The changing handler also gets i by reference and may rebuild the row, so both the index and
    // the count are checked again.
    if (i >= 0 && i < static_cast<int>(ButtonList().size())) {
        // Stored before the associate is called, so code that is called back from there reads the
        // new item.
        itemIndex_ = i;
        BringToItem(Associate(), this, i);
    }
}

// ------------------------------------------------------------ TStepBtnInfo

TStepBtnInfo::TStepBtnInfo(TStepPackage* package)
    : package_(package)
{
}

QPixmap TStepBtnInfo::NextGlyph() const
{
    return package_->NextButton()->Glyph();
}

QPixmap TStepBtnInfo::PrevGlyph() const
{
    return package_->PreviousButton()->Glyph();
}

void TStepBtnInfo::SetHeight(int value)
{
    height_ = value;
    for (TSpeedButton* b : { package_->PreviousButton(), package_->NextButton() })
        b->resize(b->width(), value);
}

void TStepBtnInfo::SetWidth(int value)
{
    width_ = value;
    for (TSpeedButton* b : { package_->PreviousButton(), package_->NextButton() })
        b->resize(value, b->height());
}

void TStepBtnInfo::SetMargin(int value)
{
    margin_ = value;
    package_->PreviousButton()->SetMargin(value);
    package_->NextButton()->SetMargin(value);
}

void TStepBtnInfo::SetHorizJustify(bool on)
{
    if (on == horizJustify_)
        return;
    horizJustify_ = on;
    ResetButtons();
}

void TStepBtnInfo::SetLeft(int value)
{
    left_ = value;
    ResetButtons();
}

void TStepBtnInfo::SetSpacing(int value)
{
    spacing_ = value;
    ResetButtons();
}

void TStepBtnInfo::SetTop(int value)
{
    top_ = value;
    ResetButtons();
}

void TStepBtnInfo::SetVertJustify(bool on)
{
    if (on == vertJustify_)
        return;
    vertJustify_ = on;
    ResetButtons();
}

void TStepBtnInfo::ResetButtons()
{
    // With width 100, buttons of 25 and spacing 4 this gives (100 - 50 - 4) / 2 = 23, so the next
    // button is placed at 52.
    const int left = horizJustify_ ? (package_->width() - 2 * width_ - spacing_) / 2 : left_;
    const int top = vertJustify_ ? (package_->height() - height_) / 2 : top_;
    package_->PreviousButton()->move(left, top);
    package_->NextButton()->move(left + width_ + spacing_, top);
}

void TStepBtnInfo::SetNextGlyph(const QPixmap& glyph)
{
    TSpeedButton* b = package_->NextButton();
    b->SetGlyph(glyph);
    b->SetNumGlyphs(GlyphCount(glyph.width(), glyph.height()));
}

void TStepBtnInfo::SetPrevGlyph(const QPixmap& glyph)
{
    TSpeedButton* b = package_->PreviousButton();
    b->SetGlyph(glyph);
    b->SetNumGlyphs(GlyphCount(glyph.width(), glyph.height()));
}

// ------------------------------------------------------------ TStepPackage

TStepPackage::TStepPackage(QWidget* owner)
    : TPackage(owner)
    , previous_(new TSpeedButton(this))
    , next_(new TSpeedButton(this))
    , buttons_(std::make_unique<TStepBtnInfo>(this))
{
    previous_->setObjectName(QStringLiteral("PrevButton"));
    next_->setObjectName(QStringLiteral("NextButton"));
    // The glyphs the design meant to ship; an add-on's glyph replaces them.
    previous_->setArrowType(Qt::LeftArrow);
    next_->setArrowType(Qt::RightArrow);
    connect(previous_, &TSpeedButton::clicked, this, [this] { OnItemClick(previous_); });
    connect(next_, &TSpeedButton::clicked, this, [this] { OnItemClick(next_); });
}

TStepPackage::~TStepPackage()
{
    // The layout goes before the buttons it reaches through the package. Deleting a child also
    // removes it from its parent, so the base destructor doesn't delete the buttons twice.
    buttons_.reset();
    delete previous_;
    delete next_;
}

void TStepPackage::SetNumGlyph(char count)
{
    previous_->SetNumGlyphs(count);
    next_->SetNumGlyphs(count);
}

char TStepPackage::GetNumGlyph() const
{
    return static_cast<char>(previous_->NumGlyphs());
}

void TStepPackage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    buttons_->ResetButtons();
}

void TStepPackage::ShowButtonStates()
{
    // With no item, or one outside the count, the buttons keep the state they have.
    if (itemIndex_ < 0 || itemIndex_ >= count_)
        return;
    // Tested before the upper end, so a single item, which is both first and last, disables both
    // buttons.
    if (itemIndex_ == 0) {
        previous_->setEnabled(false);
        next_->setEnabled(count_ >= 2);
    } else if (itemIndex_ >= count_ - 1) {
        next_->setEnabled(false);
        previous_->setEnabled(true);
    } else {
        previous_->setEnabled(true);
        next_->setEnabled(true);
    }
}

void TStepPackage::SetItemIndex(int index)
{
    // Setting the current item again fires no event, and an index outside the range is ignored
    // rather than clamped.
    if (index == itemIndex_ || index < 0 || index >= count_)
        return;
    itemIndex_ = index;
    ShowButtonStates();
    FireChanging(this, index);
}

void TStepPackage::SetCount(int count)
{
    if (count < 0)
        return;
    // Must be stored first, as SetItemIndex() checks against it. Shrinking from 10 to 5 with item
    // 7 moves to item 4 and fires the changing event.
    count_ = count;
    if (count == 0)
        itemIndex_ = -1;
    else if (count <= itemIndex_)
        SetItemIndex(count - 1);
    // A grown range frees the next button again.
    ShowButtonStates();
}

bool TStepPackage::NotifyChannel(QObject* component, TOperation operation)
{
    if (operation == opInsert && Associate())
        SetCount(CountOf(Associate()));
    return TPackage::NotifyChannel(component, operation);
}

bool TStepPackage::GetItemEnabled() const
{
    return OwnEnabled(previous_);
}

void TStepPackage::SetItemEnabled(bool on)
{
    setEnabled(on);
    previous_->setEnabled(OwnEnabled(this));
    next_->setEnabled(OwnEnabled(this));
}

void TStepPackage::Loaded()
{
    TPackage::Loaded();
    for (TSpeedButton* b : { previous_, next_ })
        b->SetNumGlyphs(GlyphCount(b->Glyph().width(), b->Glyph().height()));
}

namespace {

// The associate's item after one step back (forward: true).
int StepAssociate(QObject* associate, QObject* caller, bool forward)
{
    // The associate's kind is tested before each cast. Whatever passes none of the three tests is
    // taken for a channel, so no other kind may be set as associate.
    if (IsPackage(associate)) {
        auto* p = static_cast<TPackage*>(associate);
        return forward ? p->NextItem() : p->PreviousItem();
    }
    if (IsMenuPackage(associate)) {
        auto* m = static_cast<TMenuPackage*>(associate);
        return forward ? m->NextItem() : m->PreviousItem();
    }
    if (IsUpDown(associate)) {
        auto* u = static_cast<TPackageUD*>(associate);
        // An up-down counts from Min, items count from 0: with Min 5 a value of 8 is item 3.
        return (forward ? u->Next() : u->Previous()) - u->Min();
    }
    auto* c = static_cast<TPackageChannel*>(associate);
    return forward ? c->Next(caller) : c->Previous(caller);
}

} // namespace

void TStepPackage::OnItemClick(QObject* sender)
{
    bool canChange = true;
    // 0 means back and 1 forward. Handlers get d by reference: they may reverse the direction, and
    // any other value cancels the step, which is why it is checked after each handler.
    int d = sender == previous_ ? 0 : 1;
    if (onItemClick_)
        onItemClick_(sender, d, canChange);
    if (!canChange || (d != 0 && d != 1))
        return;
    if (onChanging_)
        onChanging_(sender, d);
    if (d != 0 && d != 1)
        return;
    const bool forward = d == 1;
    QObject* associate = Associate();
    if (!associate) {
        // On its own the package stays inside its range.
        if (count_ == 0)
            return;
        // The count is above 0 here, as std::clamp needs an upper bound not below the lower one.
        // From no item (-1) either button leads to item 0; at the last item a step forward stays
        // there.
        itemIndex_ = std::clamp(itemIndex_ + (forward ? 1 : -1), 0, count_ - 1);
        ShowButtonStates();
        return;
    }
    // The associate takes the step and its answer is this package's new item; the own index isn't
    // advanced separately.
    const int a = StepAssociate(associate, this, forward);
    if (forward) {
        // Only the clicked direction can have reached its end: with 5 items, answer 4 disables
        // next. The package's own count is used, so it must agree with the associate's.
        next_->setEnabled(a < GetCount() - 1);
        previous_->setEnabled(true);
    } else {
        previous_->setEnabled(a >= 1);
        next_->setEnabled(true);
    }
    // Assigned directly, because the changing handler has already run for this click and
    // SetItemIndex() would fire again.
    itemIndex_ = a;
}
