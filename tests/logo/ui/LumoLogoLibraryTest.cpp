/*
 * Loads the logo library at run time and calls its two exported functions the way a host program
 * would. Both calls block while their dialog is up, so a test first registers a step with
 * WhenShown and then makes the call; a polling timer runs the step inside the dialog's event loop.
 * Steps copy what they observe into locals of the test, and the checks on those follow once the
 * call has returned.
 */
#include "logo/LogoLayout.h"
#include "logo/LumoLogo.h"
#include "platform/DynamicLibrary.h"
#include "platform/VersionBlock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the modal dialog an export shows: `step` runs once the dialog is up,
// from the dialog's own event loop.
class LumoLogoLibraryTest : public testing::Test {
protected:
    // The fatal assertions stop a test here, before it could call through a null function pointer.
    void SetUp() override
    {
        ASSERT_TRUE(library_.Load("LumoLogo.DLL")) << library_.Error();
        showAbout_ = library_.Function<TShowLumoAboutDialog>("vnShowLumoAboutDialog");
        showLogo_ = library_.Function<TShowLumoLogoDialog>("vnShowLumoLogoDialog");
        ASSERT_NE(showAbout_, nullptr);
        ASSERT_NE(showLogo_, nullptr);
        self_ = CurrentProgramPath();
    }

    // Must be called before the blocking export. The step is kept in a member because it runs long
    // after this function has returned, and whatever it captures by reference has to outlive the
    // export call.
    void WhenShown(std::function<void(QWidget*)> step)
    {
        seen_ = nullptr;
        step_ = std::move(step);
        // Drops the connection of an earlier call; otherwise one timeout would run the handler
        // twice when a test shows several dialogs.
        poll_.disconnect();
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the step runs, so that the step happens once per dialog even if it
            // spins the event loop itself.
            poll_.stop();
            seen_ = dialog;
            step_(dialog);
        });
        poll_.start(5);
    }

    // A missing label gives a visible marker instead of an empty string, so checks for empty text
    // can't pass just because the label was not found.
    static QString Label(QWidget* dialog, const char* name)
    {
        auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }

    static void SaveScreen(QWidget* dialog, const char* name)
    {
        const QByteArray dir = qgetenv("ORIN_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dialog->grab().save(QString::fromUtf8(dir) + QStringLiteral("/logo-") + QLatin1String(name)
                + QStringLiteral(".png"));
    }

    // Declared first and so destroyed last, after the function pointers that were looked up in it.
    DynamicLibrary library_;
    TShowLumoAboutDialog showAbout_ = nullptr;
    TShowLumoLogoDialog showLogo_ = nullptr;
    std::string self_;
    // Becomes null by itself when the dialog is destroyed, so it can be tested after the export
    // has returned.
    QPointer<QWidget> seen_;
    QTimer poll_;
    std::function<void(QWidget*)> step_;
};

TEST_F(LumoLogoLibraryTest, LogoClosesByItselfAfterTheDisplayTime)
{
    for (int language : { 9, 17 }) {
        SCOPED_TRACE(language);
        QSize size;
        QPoint centre;
        // Size and position are copied here because the dialog can't be relied on once the call
        // returns.
        WhenShown([&](QWidget* dialog) {
            size = dialog->size();
            centre = dialog->geometry().center();
            EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
            SaveScreen(dialog, language == 17 ? "jp" : "en");
        });
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(showLogo_(300, language, self_.c_str(), nullptr, nullptr, nullptr), 1);
        const qint64 elapsed = clock.elapsed();
        // The lower bound is a little under the 300 ms asked for, leaving room for timer
        // inaccuracy; the upper one only catches a dialog that fails to close.
        EXPECT_GE(elapsed, 250);
        EXPECT_LT(elapsed, 5000);
        // A default QSize is invalid, so this also shows that the step ran.
        ASSERT_TRUE(size.isValid());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // One pixel of slack covers the rounding when the screen and dialog sizes differ in
        // parity.
        EXPECT_LE(std::abs(centre.x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(centre.y() - screen.center().y()), 1);
    }
}

TEST_F(LumoLogoLibraryTest, LogoClosesEarlierOnAClickOrEnterButNotOnEsc)
{
    struct Case {
        const char* what;
        std::function<void(QWidget*)> close;
    };
    const std::vector<Case> cases = {
        { "click on the frame",
            [](QWidget* dialog) {
                QWidget* frame = dialog->findChild<QWidget*>(QStringLiteral("stcLogoFrame"));
                // This leaves only the lambda; the dialog would then stay up until its display
                // time ends.
                ASSERT_NE(frame, nullptr);
                EXPECT_TRUE(frame->geometry().contains(dialog->rect().adjusted(3, 3, -3, -3)));
                QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 3, frame->height() / 2));
            } },
        { "Enter", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool stayedOnEsc = false;
        WhenShown([&](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            // The pause gives the event loop time to act on Escape before visibility is read. With
            // the dialog as context the timer dies with it, so a dialog destroyed by Escape leaves
            // the flag false. The pointer is captured by value because the outer step has returned
            // by then.
            QTimer::singleShot(50, dialog, [&, dialog] {
                stayedOnEsc = dialog->isVisible();
                c.close(dialog);
            });
        });
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(showLogo_(60000, 9, self_.c_str(), nullptr, nullptr, nullptr), 1);
        // Far below the 60000 ms display time, so the click or key must have closed the dialog and
        // not the timer.
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_TRUE(stayedOnEsc);
    }
}

TEST_F(LumoLogoLibraryTest, LogoPaintsBandsAndBackgroundWhereTheLayoutPutsThem)
{
    QImage picture;
    WhenShown([&](QWidget* dialog) {
        picture = dialog->grab().toImage();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(showLogo_(60000, 9, self_.c_str(), nullptr, nullptr, nullptr), 1);
    ASSERT_FALSE(picture.isNull());
    // Computed from the size actually grabbed, so the sample points follow the dialog whatever the
    // fonts make of it.
    const TLogoLayout l = ComputeLogoLayout(picture.width(), picture.height());
    const QColor band(18, 142, 142);
    EXPECT_EQ(picture.pixelColor(l.upperBand.right - 2, l.upperBand.top + 1), band);
    EXPECT_EQ(picture.pixelColor(l.lowerBand.left + 30, l.lowerBand.bottom - 2), band);
    for (int y : { l.separatorY1, l.separatorY2 }) {
        // Samples two pixels either side of the right end, which pins where the line stops.
        EXPECT_EQ(picture.pixelColor(l.separatorRight - 2, y), QColor(Qt::black)) << y;
        EXPECT_NE(picture.pixelColor(l.separatorRight + 2, y), QColor(Qt::black)) << y;
    }
    // Left of the emblem only the light background pattern shows.
    const QColor background = picture.pixelColor(4, picture.height() / 2);
    EXPECT_GT(background.lightness(), 180);
    EXPECT_NE(background, band);
    // The emblem lights up the black ellipse.
    const QColor emblem
        = picture.pixelColor((l.ellipse.left + l.ellipse.right) / 2, (l.ellipse.top + l.ellipse.bottom) / 2);
    EXPECT_NE(emblem, QColor(Qt::black));
    EXPECT_NE(emblem, background);
}

TEST_F(LumoLogoLibraryTest, AboutBoxShowsTheCallersVersionTextsAndClosesOnOkOnly)
{
    // Never shown; it only lends its window icon to the About box.
    QWidget owner;
    QPixmap icon(32, 32);
    icon.fill(QColor(200, 30, 30));
    owner.setWindowIcon(QIcon(icon));
    QString product, rest, version, legal, title;
    QColor iconPixel;
    bool stayedOnEsc = false;
    WhenShown([&](QWidget* dialog) {
        title = dialog->windowTitle();
        // The centre of a 32 pixel icon whose corner is at (5, 5).
        iconPixel = dialog->grab().toImage().pixelColor(5 + 16, 5 + 16);
        product = Label(dialog, "lblProduct");
        rest = Label(dialog, "lblProductRest");
        version = Label(dialog, "lblVersion");
        legal = Label(dialog, "lblLegalNotice");
        SaveScreen(dialog, "about");
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTimer::singleShot(50, dialog, [&, dialog] {
            stayedOnEsc = dialog->isVisible();
            dialog->close();
            QTimer::singleShot(50, dialog, [dialog] {
                auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
                ASSERT_NE(ok, nullptr);
                ok->click();
            });
        });
    });
    // Blocks until the chain of timers above has reached the OK button.
    EXPECT_EQ(showAbout_(self_.c_str(), 9, nullptr, &owner, nullptr), 1);
    EXPECT_EQ(title, "About ...");
    EXPECT_EQ(product, "LUMO Image Processing");
    EXPECT_EQ(rest, "for Linux");
    EXPECT_EQ(version, "Version 2.01  Build 7");
    EXPECT_EQ(legal, "Copyright (C) 2026 Vorn Systems");
    EXPECT_EQ(iconPixel, QColor(200, 30, 30)) << "the owner's icon at the top left";
    EXPECT_TRUE(stayedOnEsc);
}

TEST_F(LumoLogoLibraryTest, AnUnreadableVersionBlockLeavesTheTextsEmptyAndTheDialogsStillShow)
{
    // The element type is spelled out because string literals and nullptr give no common type to
    // deduce.
    for (const char* path : std::initializer_list<const char*> { "/nonexistent/program", "", nullptr }) {
        SCOPED_TRACE(path ? path : "null");
        // Starts non-empty, so an empty result must have come from the label.
        QString product = "unset", version = "unset";
        WhenShown([&](QWidget* dialog) {
            product = Label(dialog, "lblProduct");
            version = Label(dialog, "lblVersion");
            QTest::keyClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::Key_Return);
        });
        EXPECT_EQ(showAbout_(path, 9, nullptr, nullptr, nullptr), 1);
        EXPECT_TRUE(product.isEmpty());
        EXPECT_TRUE(version.isEmpty());

        // The step does nothing, so the logo has to end through its 50 ms display time.
        // Registering it also clears the pointer to the About box before the check below.
        WhenShown([](QWidget*) {});
        EXPECT_EQ(showLogo_(50, 17, path, nullptr, nullptr, nullptr), 1);
        EXPECT_TRUE(seen_.isNull() || !seen_->isVisible());
    }
}

} // namespace
