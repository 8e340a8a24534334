#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "ModalBoxes.h"
#include "QtTests.h"
#include "TApplication.h"
#include "TButton.h"
#include "TForm.h"
#include "TrainerWindow.h"

namespace korvimo::qt_tests {
namespace {

vcl::TFormSpec SmallForm() {
    vcl::TFormSpec spec;
    spec.className = L"VclTestForm";
    spec.caption = "vcl test";
    spec.clientWidth = 300;
    spec.clientHeight = 200;
    return spec;
}

// The component layer's Qt back end on its own, where the trainer's window
// does not reach: a handler that throws.
class ComponentLayerTest : public QObject {
    Q_OBJECT

private slots:
    void anExceptionFromAHandlerIsShownAndTheFormGoesOn() {
        vcl::Application.Title = "vcl error test";
        vcl::TForm form(SmallForm());
        vcl::TButton failing(form, {201, 0, 0, 80, 25, "1", 0});
        vcl::TButton working(form, {202, 0, 30, 80, 25, "2", 1});
        failing.OnClick = [] { throw std::runtime_error("the disk is full"); };
        bool workingClicked = false;
        working.OnClick = [&] { workingClicked = true; };
        form.Show();
        QWidget* window = ShownWindow(QStringLiteral("vcl test"));
        QVERIFY(window);

        QString caption;
        QString text;
        ModalBoxes boxes;
        boxes.Then(QStringLiteral("error box"), [&](QWidget& box) {
            caption = box.windowTitle();
            if (auto* message = qobject_cast<QMessageBox*>(&box)) {
                text = message->text();
                message->accept();
            }
        });
        QCOMPARE(boxes.Run([&] {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("201")), Qt::LeftButton);
        }),
                 QStringList());
        QCOMPARE(caption, QStringLiteral("vcl error test"));
        QCOMPARE(text, QStringLiteral("the disk is full."));

        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("202")), Qt::LeftButton);
        QVERIFY(workingClicked);
        vcl::Application.Title = "Korvimo";
    }
};

}  // namespace

QObject* MakeComponentLayerTest() { return new ComponentLayerTest; }

}  // namespace korvimo::qt_tests

#include "ComponentLayerTest.moc"
