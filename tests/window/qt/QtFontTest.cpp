#include <gtest/gtest.h>

#include <QFontInfo>

#include "QtDriver.h"
#include "TempDir.h"

namespace korvimo::window_tests {
namespace {

// Qt takes the faces it is asked for from the system's fonts: where Verdana
// is missing (as on a plain Debian), a sans-serif face stands in.
TEST(QtFonts, TheDisplayShowsVerdanaOrASansSerifInItsPlaceAndTheFormFontIsBold13Pixels) {
    const korvimo::testing::TempDir dir;
    QtDriver driver(dir.path());
    const QFont display = driver.Display().font();
    EXPECT_FALSE(display.bold());
    const QString shown = QFontInfo(display).family();
    EXPECT_TRUE(shown == QStringLiteral("Verdana") || QFont(shown).styleHint() != QFont::Serif) << shown.toStdString();
    const QFont form = driver.Button(LoadButton).font();
    EXPECT_TRUE(form.bold());
    EXPECT_EQ(form.pixelSize(), 13);
}

// Qt's chooser keeps the size when another face is picked in it (the
// Windows one, under Wine, takes a size of its own for the new face).
TEST(QtFonts, AnotherFacePickedInTheChooserKeepsTheSize) {
    const korvimo::testing::TempDir dir;
    QtDriver driver(dir.path());
    const std::string face =
        driver.ChangeFont({.otherFace = true, .points = {}, .color = clRed, .confirm = true}).pickedFace;
    EXPECT_EQ(driver.DisplayedFont().face, face);
    EXPECT_EQ(driver.DisplayedFont().pixels, 17);
}

}  // namespace
}  // namespace korvimo::window_tests
