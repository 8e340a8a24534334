/*
 * Builds the trainer's window from one layout table and passes its button clicks on. The
 * constructor creates the controls from their FormLayout rows, walks the same table to connect the
 * handlers, then writes the greeting. Four buttons call trainer_, which shares set_ with the form;
 * the font button works on RichEdit1 directly, and the HTML button hands set_ to the pack writer.
 */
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

// A row has both button and onClick or neither: the constructor tests button alone before it binds
// onClick.
struct ControlRow {
    int id;
    int left, top, width, height;
    std::string caption;           // Windows-1251
    vcl::TButton TForm1::*button;  // null for the display
    void (TForm1::*onClick)();
};

// clang-format off
const std::array<ControlRow, 7> FormLayout = {{
    // "Загрузть" is the form's caption as it has always been, spelt so on purpose.
    {.id = 101, .left = 8, .top = 8, .width = 441, .height = 25,
     .caption = korvimo::Cp1251(u8"Загрузть текстовый файл с вопросами и ответами").str(),
     .button = &TForm1::Button1, .onClick = &TForm1::Button1Click},
    {.id = 102, .left = 8, .top = 336, .width = 193, .height = 25,
     .caption = korvimo::Cp1251(u8"<- Предыдущий вопрос").str(),
     .button = &TForm1::Button2, .onClick = &TForm1::Button2Click},
    {.id = 103, .left = 424, .top = 336, .width = 177, .height = 25,
     .caption = korvimo::Cp1251(u8"Следующий вопрос ->").str(),
     .button = &TForm1::Button3, .onClick = &TForm1::Button3Click},
    {.id = 104, .left = 208, .top = 336, .width = 209, .height = 25,
     .caption = korvimo::Cp1251(u8"Показать ответ").str(),
     .button = &TForm1::Button4, .onClick = &TForm1::Button4Click},
    {.id = 110, .left = 8, .top = 40, .width = 593, .height = 289,
     .caption = "",
     .button = nullptr, .onClick = nullptr},
    {.id = 105, .left = 464, .top = 8, .width = 137, .height = 25,
     .caption = korvimo::Cp1251(u8"Сменить шрифт").str(),
     .button = &TForm1::Button5, .onClick = &TForm1::Button5Click},
    {.id = 106, .left = 8, .top = 368, .width = 193, .height = 25,
     .caption = korvimo::Cp1251(u8"Сформировать HTML").str(),
     .button = &TForm1::Button6, .onClick = &TForm1::Button6Click},
}};
// clang-format on

vcl::ControlSpec Layout(LayoutRow row) {
    // The place in the table is also the tab order: RichEdit1Row is 4, so the display gets
    // tabOrder 4. Moving a row in FormLayout means moving its LayoutRow name too.
    const ControlRow& r = FormLayout[row];
    return {.id = r.id,
            .left = r.left,
            .top = r.top,
            .width = r.width,
            .height = r.height,
            .caption = r.caption,
            .tabOrder = static_cast<int>(row)};
}

vcl::TFormSpec Form1Spec() {
    vcl::TFormSpec spec;
    spec.className = L"TForm1";
    spec.caption = korvimo::Cp1251(u8"Тренинг «Korvimo»").str();
    spec.left = 274;
    spec.top = 256;
    // The right edge of the widest control plus the 8 left free on the left: 8 + 593 + 8 = 609.
    spec.clientWidth = 609;
    spec.clientHeight = 396;
    spec.color = vcl::clBtnFace;
    spec.font = {.Name = L"MS Sans Serif",
                 .Height = -13,
                 .Style = vcl::fsBold,
                 .Color = vcl::clWindowText,
                 .Charset = vcl::RussianCharset};
    return spec;
}

const vcl::TFont RichEdit1Font = {
    .Name = L"Verdana", .Height = -17, .Color = vcl::clWindowText, .Charset = vcl::RussianCharset};

}  // namespace

// The base is built first, so each control gets a finished TForm as its parent. FormLayout and
// RichEdit1Font are globals of this file and may not be filled yet if another file's static
// initializer creates the form.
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
    // The lambda copies the handler pointer but keeps a raw pointer to the form, so the form must
    // stay at its address. The display's row has a null button and is passed over.
    for (const ControlRow& row : FormLayout)
        if (row.button) (this->*row.button).OnClick = [this, onClick = row.onClick] { (this->*onClick)(); };

    RichEdit1.SetFont(RichEdit1Font);
    // Written straight to the control, so the greeting skips the excerpting done by
    // display_.AppendLine.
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
    // When Execute returns false the display keeps its font. An accepted typeface, height and
    // style outlast later colour changes, since SetColor replaces the colour alone.
    if (FontDialog1.Execute()) RichEdit1.SetFont(FontDialog1.Font);
}

void TForm1::Button6Click() {
    // Takes the set that trainer_ works on. Success shows no message; a failure comes back in the
    // result and is turned into text for the box.
    const korvimo::PackWriteResult result = korvimo::HtmlPackWriter::WritePack(set_);
    if (!result.ok) messages_.Show(korvimo::ExportFailureMessage(result), korvimo::MessageBoxCaption);
}
