#include <QApplication>
#include <QPlainTextEdit>

#include <iostream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Cp1251.h"
#include "FigureReporter.h"
#include "TApplication.h"
#include "TForm.h"
#include "TRichEdit.h"

// The native display with long texts, on Qt's offscreen platform: showing a
// question or answer of a few hundred KB the way the trainer does (clear,
// add the text, add the hint), and changing the font of all of it, each
// against Qt's own text box doing the same with one call.

namespace korvimo::bench {
namespace {

constexpr double Millisecond = 1e-3;

// Lines of a long answer in Windows-1251, about 72 bytes each.
std::string LongText(std::size_t bytes) {
    const std::string line = Cp1251(u8"Комментарий: строка длинного ответа, какие бывают в пакетах.").str() + "\n";
    std::string text;
    while (text.size() < bytes) text += line;
    return text;
}

// One form with the display, shown once for the whole run.
struct DisplayForm {
    DisplayForm() {
        spec.caption = "display benchmark";
        spec.clientWidth = 609;
        spec.clientHeight = 396;
        form = std::make_unique<vcl::TForm>(spec);
        edit = std::make_unique<vcl::TRichEdit>(
            *form, vcl::ControlSpec{.id = 110, .left = 8, .top = 40, .width = 593, .height = 289});
        edit->SetFont({.Name = L"Verdana", .Height = -17, .Color = vcl::clWindowText, .Charset = vcl::RussianCharset});
        form->Show();
        QApplication::processEvents();
    }
    vcl::TFormSpec spec;
    std::unique_ptr<vcl::TForm> form;
    std::unique_ptr<vcl::TRichEdit> edit;
};

// Made on first use and never destroyed: widgets must not outlive the
// QApplication, which main ends before the static objects go.
DisplayForm& Form() {
    static DisplayForm* form = new DisplayForm;
    return *form;
}

// The text box as Qt makes it, for the floors.
QPlainTextEdit& PlainBox() {
    static QPlainTextEdit* box = [] {
        auto* edit = new QPlainTextEdit;
        edit->setFixedSize(593, 289);
        edit->setFont(QFont(QStringLiteral("Verdana"), 13));
        edit->show();
        return edit;
    }();
    return *box;
}

void Show(benchmark::State& state) {
    const std::string text = LongText(static_cast<std::size_t>(state.range(0)));
    vcl::TRichEdit& edit = *Form().edit;
    for (auto _ : state) {
        edit.Clear();
        edit.Add(text);
        edit.Add("hint");
        // Laid out and painted as the user would see it.
        QApplication::processEvents();
    }
}

void ShowFloor(benchmark::State& state) {
    const QString text = QString::fromUtf8(LongText(static_cast<std::size_t>(state.range(0))));
    QPlainTextEdit& box = PlainBox();
    for (auto _ : state) {
        box.setPlainText(text);
        QApplication::processEvents();
    }
}

void ChangeFont(benchmark::State& state) {
    vcl::TRichEdit& edit = *Form().edit;
    edit.Clear();
    edit.Add(LongText(static_cast<std::size_t>(state.range(0))));
    vcl::TFont font = edit.Font();
    int size = 17;
    for (auto _ : state) {
        size = size == 17 ? 19 : 17;
        font.Height = -size;
        edit.SetFont(font);
        QApplication::processEvents();
    }
}

void ChangeFontFloor(benchmark::State& state) {
    QPlainTextEdit& box = PlainBox();
    box.setPlainText(QString::fromUtf8(LongText(static_cast<std::size_t>(state.range(0)))));
    QFont font = box.font();
    int size = 17;
    for (auto _ : state) {
        size = size == 17 ? 19 : 17;
        font.setPixelSize(size);
        box.setFont(font);
        QApplication::processEvents();
    }
}

constexpr std::int64_t TextBytes = 400 * 1024;

BENCHMARK(Show)->Name("display/show")->Arg(TextBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowFloor)->Name("display/show/floor")->Arg(TextBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeFont)->Name("display/font")->Arg(TextBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeFontFloor)->Name("display/font/floor")->Arg(TextBytes)->Unit(benchmark::kMillisecond);

const std::vector<Figure>& Figures() {
    static const std::vector<Figure> figures = {
        {"show 400 KB", "display/show/409600", "", "display/show/floor/409600", "", false, true, 1.5, 0, "ms",
         Millisecond},
        {"font 400 KB", "display/font/409600", "", "display/font/floor/409600", "", false, true, 1.5, 0, "ms",
         Millisecond},
    };
    return figures;
}

}  // namespace
}  // namespace korvimo::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vcl::Application.Initialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    korvimo::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.PrintTable(korvimo::bench::Figures(), std::cout) ? 0 : 1;
}
