#include "FontChooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "QtText.h"

namespace vcl {

namespace {

struct NamedColour {
    const char* name;
    TColor color;
};

// The Windows chooser's list, in its order.
constexpr NamedColour BasicColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
};

QIcon Swatch(TColor color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    return QIcon(pixmap);
}

}  // namespace

FontChooser::FontChooser(const TFont& font, QWidget* parent)
    : QDialog(parent), fontDialog_(new QFontDialog(this)), colors_(new QComboBox(this)), charset_(font.Charset) {
    setWindowTitle(QStringLiteral("Font"));

    fontDialog_->setObjectName(QStringLiteral("font"));
    fontDialog_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    fontDialog_->setWindowFlags(Qt::Widget);
    fontDialog_->setCurrentFont(ToQFont(font));
    // Enter and Escape in its lists end it as a dialog of its own would;
    // they end this one instead.
    connect(fontDialog_, &QDialog::finished, this, &QDialog::done);

    colors_->setObjectName(QStringLiteral("color"));
    const std::uint32_t current = ColorToRGB(font.Color);
    for (const auto& c : BasicColours) colors_->addItem(Swatch(c.color), QString::fromLatin1(c.name), c.color);
    int index = colors_->findData(current);
    if (index < 0) {
        // A colour the list lacks stays on offer, so that OK alone keeps it.
        colors_->addItem(Swatch(current), QStringLiteral("Custom"), current);
        index = colors_->count() - 1;
    }
    colors_->setCurrentIndex(index);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colorRow = new QHBoxLayout;
    auto* colorLabel = new QLabel(QStringLiteral("&Color:"), this);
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
