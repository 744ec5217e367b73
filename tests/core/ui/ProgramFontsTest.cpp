/*
 * Checks the program's fonts twice: straight from TProgramFonts, and as a TOrinManager hands them
 * out after taking them from its window factory. Each QFont starts with a made-up family, so a
 * font that Assign leaves alone stands out.
 */
#include "core/ui/ProgramFonts.h"
#include "../ManagerFakes.h"
#include "core/OrinManager.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window factory that gives every manager the program's fonts.
class FontFactory final : public FakeWindowFactory {
public:
    using FakeWindowFactory::FakeWindowFactory;
    std::unique_ptr<TProgramFontsSeam> CreateFonts() override
    {
        ++made;
        return std::make_unique<TProgramFonts>();
    }
    // Counts the CreateFonts calls, to show how often a manager asks for fonts.
    int made = 0;
};

} // namespace

TEST(ProgramFonts, ShowJapaneseGlyphs)
{
    TProgramFonts fonts;
    for (const bool grid : { false, true }) {
        QFont font;
        font.setFamily(QStringLiteral("NoSuchFace"));
        if (grid)
            fonts.AssignGridFont(font);
        else
            fonts.AssignFormFont(font);
        const QFontMetrics metrics(font);
        // 深, ｸﾞ and a Latin letter.
        for (const char32_t c : { U'\u6DF1', U'\uFF78', U'A' })
            EXPECT_TRUE(metrics.inFontUcs4(c)) << static_cast<unsigned>(c);
    }
}

TEST(ProgramFonts, EachManagerHandsOutTheFontsOfItsWindowFactory)
{
    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    FakeDataFactory<> dataFactory { log, script };
    FakeMainWindow main { log };
    FontFactory withFonts { log };
    TOrinManager manager(main, dataFactory, withFonts);
    // The constructor alone has asked, once, before any font is assigned.
    EXPECT_EQ(withFonts.made, 1);
    QFont form;
    form.setFamily(QStringLiteral("NoSuchFace"));
    manager.AssignFormFont(form);
    QFont expected;
    TProgramFonts().AssignFormFont(expected);
    // One font began as NoSuchFace and the other as the default, so they match only if the
    // starting family leaves no trace.
    EXPECT_EQ(form, expected);

    // Without fonts from its factory a window keeps its own.
    FakeWindowFactory plain { log };
    TOrinManager bare(main, dataFactory, plain);
    QFont own;
    own.setFamily(QStringLiteral("NoSuchFace"));
    const QFont before = own;
    bare.AssignFormFont(own);
    bare.AssignGridFont(own);
    EXPECT_EQ(own, before);
}
