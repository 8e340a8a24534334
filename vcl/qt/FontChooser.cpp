#include "FontChooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QVBoxLayout>

#include "QtText.h"

namespace vcl {

namespace {

// A text in English and in Russian, shown in Russian where that is the
// user's language, as the Windows chooser is on a Russian Windows.
struct Words {
    const char* english;
    const char8_t* russian;

    QString Shown() const {
        return QLocale().language() == QLocale::Russian ? QString::fromUtf8(russian) : QString::fromLatin1(english);
    }
};

struct NamedColour {
    Words name;
    TColor color;
};

// The Windows chooser's list, in its order.
constexpr NamedColour BasicColours[] = {
    {{"Black", u8"Чёрный"}, 0x000000},       {{"Maroon", u8"Бордовый"}, 0x000080},
    {{"Green", u8"Зелёный"}, 0x008000},      {{"Olive", u8"Оливковый"}, 0x008080},
    {{"Navy", u8"Тёмно-синий"}, 0x800000},   {{"Purple", u8"Фиолетовый"}, 0x800080},
    {{"Teal", u8"Сине-зелёный"}, 0x808000},  {{"Gray", u8"Серый"}, 0x808080},
    {{"Silver", u8"Серебристый"}, 0xC0C0C0}, {{"Red", u8"Красный"}, 0x0000FF},
    {{"Lime", u8"Салатовый"}, 0x00FF00},     {{"Yellow", u8"Жёлтый"}, 0x00FFFF},
    {{"Blue", u8"Синий"}, 0xFF0000},         {{"Fuchsia", u8"Фуксия"}, 0xFF00FF},
    {{"Aqua", u8"Морская волна"}, 0xFFFF00}, {{"White", u8"Белый"}, 0xFFFFFF},
};
constexpr Words Title{"Font", u8"Шрифт"};
constexpr Words ColourLabel{"&Colour:", u8"&Цвет:"};
constexpr Words OtherColour{"Other", u8"Другой"};

QIcon Swatch(TColor color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    return QIcon(pixmap);
}

}  // namespace

FontChooser::FontChooser(const TFont& font, QWidget* parent)
    : QDialog(parent), fontDialog_(new QFontDialog(this)), colors_(new QComboBox(this)), charset_(font.Charset) {
    setWindowTitle(Title.Shown());

    fontDialog_->setObjectName(QStringLiteral("font"));
    fontDialog_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    fontDialog_->setWindowFlags(Qt::Widget);
    fontDialog_->setCurrentFont(ToQFont(font));
    // Enter and Escape in its lists end it as a dialog of its own would;
    // they end this one instead.
    connect(fontDialog_, &QDialog::finished, this, &QDialog::done);

    colors_->setObjectName(QStringLiteral("color"));
    const std::uint32_t current = ColorToRGB(font.Color);
    for (const auto& c : BasicColours) colors_->addItem(Swatch(c.color), c.name.Shown(), c.color);
    int index = colors_->findData(current);
    if (index < 0) {
        // A colour the list lacks stays on offer, so that OK alone keeps it.
        colors_->addItem(Swatch(current), OtherColour.Shown(), current);
        index = colors_->count() - 1;
    }
    colors_->setCurrentIndex(index);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colorRow = new QHBoxLayout;
    auto* colorLabel = new QLabel(ColourLabel.Shown(), this);
    colorLabel->setBuddy(colors_);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colors_);
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fontDialog_);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

TFont FontChooser::Chosen() const {
    return FromQFont(fontDialog_->currentFont(), colors_->currentData().toUInt(), charset_);
}

}  // namespace vcl
