/*
 * Tests text conversion between Shift-JIS and Qt strings, and then real modal dialogs without a
 * user. A dialog call blocks in its own event loop, so the test first queues a zero-delay timer
 * whose callback finds the active modal widget and clicks, types or chooses in it. The call then
 * returns, and its answer is compared with the one expected.
 */
#include "platform/ui/QtPrompts.h"
#include "platform/ui/SjisQt.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(SjisQt, ConvertsBothWays)
{
    EXPECT_EQ(SjisToQString("\x93\xfa\x96\x7b\x8c\xea"), QString::fromUtf8("日本語"));
    // The second byte of the first character is 0x5c, the code of a backslash, so it has to stay
    // half of a pair.
    EXPECT_EQ(QStringToSjis(QString::fromUtf8("ソフト")), "\x83\x5c\x83\x74\x83\x67");
    // The emoji takes two UTF-16 units in a QString but yields a single question mark.
    EXPECT_EQ(QStringToSjis(QString::fromUtf8("a😀")), "a?");
    // A lead byte with nothing after it becomes U+FFFD and is not dropped.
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
    // first is the button expected as the default when the caller names none, and count is the
    // number of buttons shown.
    const struct {
        PromptButtons buttons;
        QMessageBox::StandardButton click;
        PromptAnswer answer;
        QMessageBox::StandardButton first;
        int count;
    } cases[] = {
        { PromptButtons::YesNoCancel, QMessageBox::No, PromptAnswer::No, QMessageBox::Yes, 3 },
        { PromptButtons::YesNo, QMessageBox::Yes, PromptAnswer::Yes, QMessageBox::Yes, 2 },
        { PromptButtons::RetryCancel, QMessageBox::Retry, PromptAnswer::Retry, QMessageBox::Retry, 2 },
        { PromptButtons::OkCancel, QMessageBox::Cancel, PromptAnswer::Cancel, QMessageBox::Ok, 2 },
        { PromptButtons::Ok, QMessageBox::Ok, PromptAnswer::Ok, QMessageBox::Ok, 1 },
    };
    QtPrompts prompts;
    for (const auto& c : cases) {
        QString seenText;
        QString seenCaption;
        // Queued before the call that blocks. The locals captured by reference are still alive
        // when it runs, as Message does not return until the click.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenText = box->text();
            seenCaption = box->windowTitle();
            EXPECT_EQ(box->buttons().size(), c.count);
            EXPECT_EQ(box->defaultButton(), box->button(c.first));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            box->button(c.click)->click();
        });
        EXPECT_EQ(prompts.Message("画像", "保存しますか?", c.buttons, PromptIcon::Question), c.answer);
        EXPECT_EQ(seenText, QString::fromUtf8("保存しますか?"));
        EXPECT_EQ(seenCaption, QString::fromUtf8("画像"));
    }
}

TEST(QtPrompts, EnterTakesTheChosenDefaultButton)
{
    const struct {
        PromptButtons buttons;
        PromptAnswer defaultButton;
    } cases[] = {
        { PromptButtons::YesNo, PromptAnswer::No },
        { PromptButtons::YesNoCancel, PromptAnswer::Cancel },
        { PromptButtons::OkCancel, PromptAnswer::Ok },
    };
    QtPrompts prompts;
    for (const auto& c : cases) {
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The key goes to the box and not to a button, so the answer shows which button is the
            // default.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(prompts.Message("Orin", "Start?", c.buttons, PromptIcon::Warning, c.defaultButton),
            c.defaultButton);
    }
}

TEST(QtPrompts, FileDialogsGiveTheChosenPathOrFalseOnCancel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QString::fromUtf8("データ.LMI"));
    QFile(file).open(QIODevice::WriteOnly);
    QtPrompts prompts;
    auto answer = [](const QString& choose) {
        // choose is captured by value because the timer fires after the outer lambda has returned.
        // An empty name stands for Cancel.
        QTimer::singleShot(0, [choose] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (choose.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(choose);
            // QFileDialog declares accept as protected. Through QDialog it is public, and the
            // virtual call still reaches the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    const std::string folder = dir.path().toStdString();
    // A marker value: a cancelled dialog must leave the caller's path untouched.
    std::string path = "kept";
    answer({});
    EXPECT_FALSE(prompts.OpenFile("Open", "LMI files (*.LMI *.lmi);;All files (*)", folder, path));
    EXPECT_EQ(path, "kept");
    answer(file);
    EXPECT_TRUE(prompts.OpenFile("Open", "LMI files (*.LMI *.lmi);;All files (*)", folder, path));
    EXPECT_EQ(path, file.toStdString());
    answer(dir.filePath("new.LMI"));
    EXPECT_TRUE(prompts.SaveFile("Save", "LMI files (*.LMI *.lmi)", folder, path));
    EXPECT_EQ(path, dir.filePath("new.LMI").toStdString());
    answer({});
    path = "kept";
    EXPECT_FALSE(prompts.ChooseFolder("Folder", folder, path));
    EXPECT_EQ(path, "kept");
}
