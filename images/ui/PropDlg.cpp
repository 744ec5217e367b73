/*
 * Shows an image header in one of two parallel panels and writes edits back field by field. The
 * constructor builds both panels, but filling, comparing and storing go through Shown(), the
 * visible one. Showing the dialog loads Header into the controls and then takes a snapshot of what
 * they hold. OK compares the controls with that snapshot, asks for confirmation and copies the
 * differing fields before accepting, so Header must be filled before the dialog is shown.
 */
#include "images/ui/PropDlg.h"

#include "controls/ui/NumEdit.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"
#include "platform/ui/SjisQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValidator>

#include <cstdio>
#include <cstring>

namespace {

// Shown() in the header tests the same value as a literal, so the two must change together. Any
// other language gets the English panel.
constexpr int kJapanese = 17;

// Lets a field hold only as many bytes as its header field stores.
class TSjisBytesValidator final : public QValidator {
public:
    TSjisBytesValidator(std::size_t bytes, QObject* parent)
        : QValidator(parent)
        , bytes_(bytes)
    {
    }
    State validate(QString& input, int&) const override
    {
        // Invalid makes the line edit refuse the keystroke. The count is in Shift-JIS bytes, not
        // characters: a limit of 9 holds four two-byte characters and one single-byte one.
        return QStringToSjis(input).size() <= bytes_ ? Acceptable : Invalid;
    }

private:
    std::size_t bytes_;
};

template <std::size_t N> QString HeaderText(const char (&field)[N])
{
    // strnlen stops at the end of the array, so a text that fills the field without a terminating
    // zero is still read within bounds.
    return SjisToQString(std::string_view(field, strnlen(field, N)));
}

template <std::size_t N> void Store(char (&field)[N], const QString& text)
{
    // The converted bytes need a named string, because c_str() points into it during the copy. N
    // comes from the array itself, so the limit follows the field's declared size.
    const std::string bytes = QStringToSjis(text);
    Sjis::CopyToBuffer(field, N, bytes.c_str());
}

// A masked field's 8 characters, blanks as spaces, the separators in place.
QString MaskedText(const QLineEdit* edit, QChar separator)
{
    // displayText() keeps the mask's blanks where text() would drop them and shift the digits:
    // "_5/03/24" becomes " 5/03/24". Padding to 8 guarantees that positions 2 and 5 exist for the
    // separators.
    QString text = edit->displayText().left(8).leftJustified(8, QLatin1Char(' '));
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    text[2] = separator;
    text[5] = separator;
    return text;
}

QLineEdit* TextField(QWidget* parent, const QString& name, std::size_t bytes)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setValidator(new TSjisBytesValidator(bytes, edit));
    return edit;
}

// In a mask, 9 asks for a digit, 0 allows one to be left out, and the character after the
// semicolon stands for an empty position.
QLineEdit* MaskedField(QWidget* parent, const QString& name, const char* mask)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask(QString::fromLatin1(mask));
    return edit;
}

QLineEdit* ReadOnlyField(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // Without focus the field is passed over by the Tab key, which then stops only at controls
    // that can be edited.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TPropertyDlg::TPropertyDlg(int language, QWidget* parent)
    : QDialog(parent)
    , OKBtn(new QPushButton(QStringLiteral("&OK"), this))
    , CancelBtn(new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ(&C)"), this))
    , language_(language)
{
    setObjectName(QStringLiteral("PropertyDlg"));
    setWindowTitle(QString::fromUtf8("ﾌﾟﾛﾊﾟﾃｨ"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TPropertyDlg::OKBtnClick);
    // Cancel closes at once, without the question that OK asks when something was changed.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    japanese_ = MakePanel(true);
    english_ = MakePanel(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(japanese_.panel);
    layout->addWidget(english_.panel);
    // Exactly one panel is visible; the layout gives a hidden widget no space, so the dialog takes
    // the size of the other.
    japanese_.panel->setVisible(language_ == kJapanese);
    english_.panel->setVisible(language_ != kJapanese);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
}

TPropertyDlg::TPanel TPropertyDlg::MakePanel(bool japanese)
{
    // The suffix keeps the object names of the two panels apart, as both exist at the same time
    // under one dialog.
    const QString s = japanese ? QStringLiteral("J") : QStringLiteral("E");
    TPanel p {};
    p.panel = new QWidget(this);
    p.panel->setObjectName(QStringLiteral("PropPanel") + s);
    // One byte less than the array, which leaves room for the terminating zero.
    p.place = TextField(p.panel, QStringLiteral("EditPlace") + s, sizeof Header.locality - 1);
    p.hole = TextField(p.panel, QStringLiteral("EditHole") + s, sizeof Header.boreholeNo - 1);
    p.operatorName = TextField(p.panel, QStringLiteral("EditOperator") + s, sizeof Header.operatorName - 1);
    p.date = MaskedField(p.panel, QStringLiteral("EditDate") + s, japanese ? "09/09/99;_" : "09/09/00;_");
    p.time = MaskedField(p.panel, QStringLiteral("EditTime") + s, "09:99:99;_");
    p.depth = ReadOnlyField(p.panel, QStringLiteral("EditDepth") + s);
    p.colour = ReadOnlyField(p.panel, QStringLiteral("EditCAdjust") + s);
    p.diameter = new TNumEdit(p.panel);
    p.diameter->setObjectName(QStringLiteral("EditDia") + s);
    p.diameter->SetNumDecimals(1);
    p.diameter->SetSuffix(QStringLiteral("mm"));
    p.diameter->SetMin(0);
    p.diameter->SetMax(99999.9);
    p.diameter->SetEnableNegative(false);

    const char* jp[] = { "地名(&L) :", "孔番(&H) :", "ｵﾍﾟﾚｰﾀ名(&N) :", "日付(&D) :", "時間(&T) :", "深度 :",
        "孔径(&M) :", "色補正値 :" };
    const char* en[] = { "&Locality:", "Bor.-No.(&H)", "Operator(&N)",
        "&Date:", "&Time:", "Depth:", "Dia&meter:", "Color:" };
    // Captions and fields are paired by index, so a new row needs an entry at the same place in
    // all three arrays and a higher loop limit. Diameter comes before colour here.
    QWidget* fields[] = { p.place, p.hole, p.operatorName, p.date, p.time, p.depth, p.diameter, p.colour };
    auto* grid = new QGridLayout(p.panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(QString::fromUtf8(japanese ? jp[i] : en[i]), p.panel);
        // The buddy link makes the letter marked with & in a caption move the focus to its field;
        // the read-only rows have no such letter.
        label->setBuddy(fields[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(fields[i], i, 1);
    }
    p.place->setMinimumWidth(260);
    return p;
}

void TPropertyDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Loading again then would overwrite what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TPropertyDlg::FormShow()
{
    const TPanel& p = Shown();
    p.place->setText(HeaderText(Header.locality));
    p.hole->setText(HeaderText(Header.boreholeNo));
    p.operatorName->setText(HeaderText(Header.operatorName));
    p.date->setText(HeaderText(Header.date));
    p.time->setText(HeaderText(Header.time));
    char text[160];
    std::snprintf(text, sizeof text, language_ == kJapanese ? "%8.3lfm ～ %8.3lfm" : "%8.3lfm  to %8.3lfm",
        Header.topDepth, Header.bottomDepth);
    // The Japanese format contains a multi-byte character, so this text is decoded as UTF-8, while
    // the colour text below is plain Latin-1.
    p.depth->setText(QString::fromUtf8(text));
    p.diameter->SetReal(Header.diameter);
    std::snprintf(text, sizeof text, "R:%ld  G:%ld  B:%ld", static_cast<long>(Header.colorRed),
        static_cast<long>(Header.colorGreen), static_cast<long>(Header.colorBlue));
    p.colour->setText(QString::fromLatin1(text));
    // The snapshot is read back from the controls, not taken from Header, since a mask or the
    // number field may hold a value in another form. It has to follow all the setters, or
    // untouched fields would count as changed.
    shownPlace_ = p.place->text();
    shownHole_ = p.hole->text();
    shownOperator_ = p.operatorName->text();
    shownDate_ = p.date->displayText();
    shownTime_ = p.time->displayText();
    shownDiameter_ = p.diameter->Real();
    p.place->setFocus();
}

bool TPropertyDlg::Changed() const
{
    const TPanel& p = Shown();
    // Date and time compare displayText(), because text() gives the same result for "1_/05/99" and
    // "_1/05/99" and would miss a moved digit. The exact comparison of doubles works because both
    // sides come from Real(). The result means something only once FormShow has run.
    return p.place->text() != shownPlace_ || p.hole->text() != shownHole_
        || p.operatorName->text() != shownOperator_ || p.date->displayText() != shownDate_
        || p.time->displayText() != shownTime_ || p.diameter->Real() != shownDiameter_;
}

void TPropertyDlg::OKBtnClick()
{
    if (!Changed()) {
        reject();
        return;
    }
    const bool jp = language_ == kJapanese;
    const PromptAnswer answer = Prompts::Current().Message(jp ? "ﾌﾟﾛﾊﾟﾃｨの変更" : "Property is changed...",
        jp ? "ﾌﾟﾛﾊﾟﾃｨが変更されてます。保存しますか?" : "Property is changed. Do you save?",
        PromptButtons::YesNo, PromptIcon::Question);
    // Declining closes the dialog as well, with Header untouched; it does not lead back to
    // editing.
    if (answer != PromptAnswer::Yes) {
        reject();
        return;
    }
    // Header is completed first, so anything that reacts to the acceptance finds the new values.
    CopyBack();
    accept();
}

void TPropertyDlg::CopyBack()
{
    const TPanel& p = Shown();
    // Each field is tested on its own, as Changed() only tells that at least one differs.
    if (p.place->text() != shownPlace_)
        Store(Header.locality, p.place->text());
    if (p.hole->text() != shownHole_)
        Store(Header.boreholeNo, p.hole->text());
    if (p.operatorName->text() != shownOperator_)
        Store(Header.operatorName, p.operatorName->text());
    // The result has 8 characters, matching the 8 bytes that the header block reserves for the
    // date and likewise for the time. An emptied date is stored as blanks around its two slashes.
    if (p.date->displayText() != shownDate_)
        Store(Header.date, MaskedText(p.date, QLatin1Char('/')));
    if (p.time->displayText() != shownTime_)
        Store(Header.time, MaskedText(p.time, QLatin1Char(':')));
    // An untouched diameter keeps its exact stored double, whatever precision the field works
    // with.
    if (p.diameter->Real() != shownDiameter_)
        Header.diameter = p.diameter->Real();
}
