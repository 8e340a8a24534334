#include "Unit1.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "Cp1251.h"
#include "FixedTexts.h"
#include "HtmlPackWriter.h"

TForm1* Form1 = nullptr;

namespace {

struct ControlRow {
    std::string_view name;
    vcl::ControlSpec spec;  // ID, left, top, width, height, caption, tab order
};

// The form's controls in the order the form creates them.
const std::array<ControlRow, 7> FormLayout = {{
    {"Button1", {101, 8, 8, 441, 25, korvimo::Cp1251(u8"Загрузть текстовый файл с вопросами и ответами").str(), 0}},
    {"Button2", {102, 8, 336, 193, 25, korvimo::Cp1251(u8"<- Предыдущий вопрос").str(), 1}},
    {"Button3", {103, 424, 336, 177, 25, korvimo::Cp1251(u8"Следующий вопрос ->").str(), 2}},
    {"Button4", {104, 208, 336, 209, 25, korvimo::Cp1251(u8"Показать ответ").str(), 3}},
    {"RichEdit1", {110, 8, 40, 593, 289, "", 4}},
    {"Button5", {105, 464, 8, 137, 25, korvimo::Cp1251(u8"Сменить шрифт").str(), 5}},
    {"Button6", {106, 8, 368, 193, 25, korvimo::Cp1251(u8"Сформировать HTML").str(), 6}},
}};

const vcl::ControlSpec& Layout(std::string_view name) {
    const auto row = std::find_if(FormLayout.begin(), FormLayout.end(), [&](const ControlRow& r) { return r.name == name; });
    if (row == FormLayout.end()) throw std::logic_error("no control of that name in the form's layout");
    return row->spec;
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
      Button1(*this, Layout("Button1")),
      Button2(*this, Layout("Button2")),
      Button3(*this, Layout("Button3")),
      Button4(*this, Layout("Button4")),
      OpenDialog1(*this),
      RichEdit1(*this, Layout("RichEdit1")),
      FontDialog1(*this),
      Button5(*this, Layout("Button5")),
      Button6(*this, Layout("Button6")) {
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    Button4.OnClick = [this] { Button4Click(); };
    Button5.OnClick = [this] { Button5Click(); };
    Button6.OnClick = [this] { Button6Click(); };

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
