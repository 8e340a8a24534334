#include "Unit1.h"

#include <array>
#include <cstddef>
#include <string>

#include "Cp1251.h"
#include "FixedTexts.h"
#include "HtmlPackWriter.h"

TForm1* Form1 = nullptr;

namespace {

// The form's controls in the order the form creates them, which is also the
// tab order; a row is found by its place, named by LayoutRow.
enum LayoutRow : std::size_t { Button1Row, Button2Row, Button3Row, Button4Row, RichEdit1Row, Button5Row, Button6Row };

struct ControlRow {
    int id;
    int left, top, width, height;
    std::string caption;  // Windows-1251
    vcl::TButton TForm1::*button;  // null for the display
    void (TForm1::*onClick)();
};

const std::array<ControlRow, 7> FormLayout = {{
    // "Загрузть" is the form's caption as it has always been, spelt so on purpose.
    {101, 8, 8, 441, 25, korvimo::Cp1251(u8"Загрузть текстовый файл с вопросами и ответами").str(), &TForm1::Button1,
     &TForm1::Button1Click},
    {102, 8, 336, 193, 25, korvimo::Cp1251(u8"<- Предыдущий вопрос").str(), &TForm1::Button2, &TForm1::Button2Click},
    {103, 424, 336, 177, 25, korvimo::Cp1251(u8"Следующий вопрос ->").str(), &TForm1::Button3, &TForm1::Button3Click},
    {104, 208, 336, 209, 25, korvimo::Cp1251(u8"Показать ответ").str(), &TForm1::Button4, &TForm1::Button4Click},
    {110, 8, 40, 593, 289, "", nullptr, nullptr},
    {105, 464, 8, 137, 25, korvimo::Cp1251(u8"Сменить шрифт").str(), &TForm1::Button5, &TForm1::Button5Click},
    {106, 8, 368, 193, 25, korvimo::Cp1251(u8"Сформировать HTML").str(), &TForm1::Button6, &TForm1::Button6Click},
}};

vcl::ControlSpec Layout(LayoutRow row) {
    const ControlRow& r = FormLayout[row];
    return {r.id, r.left, r.top, r.width, r.height, r.caption, static_cast<int>(row)};
}

vcl::TFormSpec Form1Spec() {
    vcl::TFormSpec spec;
    spec.className = L"TForm1";
    spec.caption = korvimo::Cp1251(u8"Тренинг «Korvimo»").str();
    spec.left = 274;
    spec.top = 256;
    spec.clientWidth = 609;
    spec.clientHeight = 396;
    spec.color = vcl::clBtnFace;
    spec.font = {L"MS Sans Serif", -13, vcl::fsBold, vcl::clWindowText, vcl::RussianCharset};
    return spec;
}

const vcl::TFont RichEdit1Font = {L"Verdana", -17, 0, vcl::clWindowText, vcl::RussianCharset};

}  // namespace

TForm1::TForm1()
    : vcl::TForm(Form1Spec()),
      Button1(*this, Layout(Button1Row)),
      Button2(*this, Layout(Button2Row)),
      Button3(*this, Layout(Button3Row)),
      Button4(*this, Layout(Button4Row)),
      OpenDialog1(*this),
      RichEdit1(*this, Layout(RichEdit1Row)),
      FontDialog1(*this),
      Button5(*this, Layout(Button5Row)),
      Button6(*this, Layout(Button6Row)) {
    for (const ControlRow& row : FormLayout)
        if (row.button) (this->*row.button).OnClick = [this, onClick = row.onClick] { (this->*onClick)(); };

    RichEdit1.SetFont(RichEdit1Font);
    RichEdit1.Add(korvimo::Cp1251(u8"© 2026 Korvimo"));
    RichEdit1.Add("");
    RichEdit1.Add("");
    RichEdit1.Add(korvimo::Cp1251(u8"Для того, чтобы начать тренировку, загрузите список вопросов и "));
    RichEdit1.Add(korvimo::Cp1251(u8"ответов, щелкнув на кнопке выше."));

    set_.Clear();
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() { trainer_.Load(); }

void TForm1::Button4Click() { trainer_.ShowAnswer(); }

void TForm1::Button3Click() { trainer_.NextQuestion(); }

void TForm1::Button2Click() { trainer_.PreviousQuestion(); }

void TForm1::Button5Click() {
    // The chosen colour lasts only until the next command sets its own.
    FontDialog1.Font = RichEdit1.Font();
    if (FontDialog1.Execute()) RichEdit1.SetFont(FontDialog1.Font);
}

void TForm1::Button6Click() {
    const korvimo::PackWriteResult result = korvimo::HtmlPackWriter::WritePack(set_);
    if (!result.ok) messages_.Show(korvimo::ExportFailureMessage(result), korvimo::MessageBoxCaption);
}
