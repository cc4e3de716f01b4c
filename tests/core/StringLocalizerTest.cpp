/*
 * Checks how a localizer finds a text: its own entries come first, then the fallback's, then the
 * default that the caller passed.
 */
#include "core/localizer/CStringLocalizer.h"
#include "core/localizer/Localized.h"
#include "tests/support/PrintableText.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using tests::printable;

TEST(StringLocalizer, UnknownKeysGiveTheDefaultUnchanged) {
    // The marker comes back as it is: localizing replaces no placeholders.
    EXPECT_EQ(printable(localized(String("tavo.CFileNotFoundError.Desc"), String("The file '%FILE%' was not found."))),
              "The file '%FILE%' was not found.");
}

TEST(StringLocalizer, KeysAreExactAndEmptyTextsCountAsFound) {
    P<CStringLocalizer> localizer = makeP<CStringLocalizer>();
    localizer->set(String("tavo.Thing.Desc"), String("Ding"));
    localizer->set(String("tavo.Thing.Empty"), String());
    EXPECT_EQ(printable(localizer->localize(String("tavo.Thing.Desc"), String("default"))), "Ding");
    // Differs from the stored key in case alone, and is therefore missing.
    EXPECT_EQ(printable(localizer->localize(String("tavo.thing.desc"), String("default"))), "default");
    // An entry set to an empty text counts as an answer, so the default does not come through.
    EXPECT_EQ(printable(localizer->localize(String("tavo.Thing.Empty"), String("default"))), "");
    // The same key in another encoding is the same key.
    EXPECT_EQ(printable(localizer->localize(String(L"tavo.Thing.Desc"), String("default"))), "Ding");
}

TEST(StringLocalizer, FallbackAnswersForMissingKeysAndSurvivesClear) {
    P<CStringLocalizer> fallback = makeP<CStringLocalizer>();
    fallback->set(String("shared"), String("from fallback"));
    P<CStringLocalizer> localizer = makeP<CStringLocalizer>();
    localizer->setFallback(fallback.get());
    localizer->set(String("own"), String("mine"));
    EXPECT_EQ(printable(localizer->localize(String("shared"), String("default"))), "from fallback");
    // Missing in the localizer and its fallback alike, so the default passes through both.
    EXPECT_EQ(printable(localizer->localize(String("neither"), String("default"))), "default");
    // Drops the localizer's own texts but keeps its link to the fallback, which still answers
    // below.
    localizer->clear();
    EXPECT_EQ(printable(localizer->localize(String("own"), String("default"))), "default");
    EXPECT_EQ(printable(localizer->localize(String("shared"), String("default"))), "from fallback");
}

} // namespace
} // namespace tavo
