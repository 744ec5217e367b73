#include "images/ui/DepthChoiceDlg.h"

#include "controls/ui/NumEdit.h"
#include "images/DepthChoiceValues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TSpecifyDepthDlg::TSpecifyDepthDlg(int language, QWidget* parent)
    : QDialog(parent)
    , EditDepth(new TNumEdit(this))
    , DepthRange(new QLabel(this))
    , OKBtn(new QPushButton(QStringLiteral("&OK"), this))
    , CancelBtn(new QPushButton(QString::fromUtf8(SpecifyDepthCancelCaption(language)), this))
    , language_(language)
{
    setWindowTitle(QString::fromUtf8(SpecifyDepthCaption(language)));
    EditDepth->setObjectName(QStringLiteral("EditDepth"));
    DepthRange->setObjectName(QStringLiteral("DepthRange"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    EditDepth->SetNumDecimals(3);
    EditDepth->SetEnterKeyToExit(true);
    EditDepth->SetEscToExit(true);
    EditDepth->SetEscToReset(true);
    EditDepth->OnEnterKey = [this](TCustomEditEx*) { accept(); };
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(EditDepth, 0, 0);
    grid->addWidget(DepthRange, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 2, 0);
}

void TSpecifyDepthDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    tagDepthChoiceValues values { MinDepth, MaxDepth, Depth };
    DepthRange->setText(QString::fromUtf8(DepthRangeText(language_, MinDepth, MaxDepth).c_str()));
    EditDepth->SetMin(MinDepth);
    EditDepth->SetMax(MaxDepth);
    EditDepth->SetReal(InitialDepthMetres(values));
    EditDepth->setFocus();
}

void TSpecifyDepthDlg::done(int result)
{
    const tagDepthChoiceValues values { MinDepth, MaxDepth, Depth };
    Depth = ChosenDepthUnits(EditDepth->Real(), values);
    QDialog::done(result);
}
