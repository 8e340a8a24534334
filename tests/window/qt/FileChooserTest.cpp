#include <gtest/gtest.h>

#include <QFileDialog>

#include "QtDriver.h"
#include "TempDir.h"

namespace korvimo::window_tests {
namespace {

// Qt's own chooser, set up as the Windows one is: text files first, several at once.
TEST(QtFileChooser, OffersTextFilesFirstAndPicksSeveral) {
    const korvimo::testing::TempDir dir;
    QtDriver driver(dir.path());
    QStringList filters;
    QString selected;
    bool several = false;
    ModalBoxes boxes;
    boxes.Then(QStringLiteral("file chooser"), [&](QWidget& box) {
        auto& dialog = static_cast<QFileDialog&>(box);
        filters = dialog.nameFilters();
        selected = dialog.selectedNameFilter();
        several = dialog.fileMode() == QFileDialog::ExistingFiles;
        dialog.reject();
    });
    driver.Click(LoadButton, boxes);
    EXPECT_EQ(filters.join(u'|').toStdString(), "Text files (*.txt)|All files (*)");
    EXPECT_EQ(selected.toStdString(), filters.value(0).toStdString());
    EXPECT_TRUE(several);
}

}  // namespace
}  // namespace korvimo::window_tests
