#include "platform/ui/QtPrompts.h"
#include "platform/ui/SjisQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(SjisQt, ConvertsBothWays)
{
    EXPECT_EQ(SjisToQString("\x93\xfa\x96\x7b\x8c\xea"), QString::fromUtf8("日本語"));
    EXPECT_EQ(QStringToSjis(QString::fromUtf8("ソフト")), "\x83\x5c\x83\x74\x83\x67");
    EXPECT_EQ(QStringToSjis(QString::fromUtf8("a😀")), "a?");
    EXPECT_EQ(SjisToQString("a\x93"), QString::fromUtf8("a\xEF\xBF\xBD"));
}

TEST(QtPrompts, ParentIsWatchedNotOwned)
{
    auto* parent = new QWidget;
    QtPrompts prompts(parent);
    EXPECT_EQ(prompts.Parent(), parent);
    delete parent;
    EXPECT_EQ(prompts.Parent(), nullptr);
}

TEST(QtPrompts, MessageBoxShowsTheTextAndReturnsTheClickedButton)
{
    const struct {
        PromptButtons buttons;
        QMessageBox::StandardButton click;
        PromptAnswer answer;
    } cases[] = {
        { PromptButtons::YesNoCancel, QMessageBox::No, PromptAnswer::No },
        { PromptButtons::RetryCancel, QMessageBox::Retry, PromptAnswer::Retry },
        { PromptButtons::OkCancel, QMessageBox::Cancel, PromptAnswer::Cancel },
        { PromptButtons::Ok, QMessageBox::Ok, PromptAnswer::Ok },
    };
    QtPrompts prompts;
    for (const auto& c : cases) {
        QString seenText;
        QString seenCaption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenText = box->text();
            seenCaption = box->windowTitle();
            box->button(c.click)->click();
        });
        EXPECT_EQ(prompts.Message("画像", "保存しますか?", c.buttons, PromptIcon::Question), c.answer);
        EXPECT_EQ(seenText, QString::fromUtf8("保存しますか?"));
        EXPECT_EQ(seenCaption, QString::fromUtf8("画像"));
    }
}
