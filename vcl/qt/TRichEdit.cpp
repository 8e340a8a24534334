#include "TRichEdit.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "DisplayText.h"
#include "FormImpl.h"
#include "QtText.h"

namespace vcl {

class TRichEdit::Impl {
public:
    // The form's widget owns it, and deletes it with itself.
    QPlainTextEdit* edit = nullptr;
    // Since the last Clear; an added empty line leaves no text to tell by.
    bool hasLines = false;
};

TRichEdit::TRichEdit(TForm& parent, const ControlSpec& spec) : impl_(std::make_unique<Impl>()), font_(parent.Font()) {
    auto* edit = new QPlainTextEdit;
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // As the Windows control does: the bar shows once the text needs it.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as everywhere else on the form.
    edit->setTabChangesFocus(true);
    parent.Backend().Place(*edit, spec);
    impl_->edit = edit;
    SetFont(font_);
}

TRichEdit::~TRichEdit() = default;

void TRichEdit::Clear() {
    impl_->edit->clear();
    impl_->hasLines = false;
}

void TRichEdit::Add(std::string_view line) {
    QPlainTextEdit& edit = *impl_->edit;
    const QString text = FromCp1251(PrepareForDisplay(line, '\n'));
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    if (impl_->hasLines || !edit.document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(text);
    impl_->hasLines = true;
    // What the user types may be undone, but not what the program showed:
    // an undo never reaches back across a command.
    edit.document()->clearUndoRedoStacks();
    // A question or answer is read from its top.
    edit.moveCursor(QTextCursor::Start);
    edit.verticalScrollBar()->setValue(0);
}

void TRichEdit::SetFont(const TFont& font) {
    font_ = font;
    QPlainTextEdit& edit = *impl_->edit;
    edit.setFont(ToQFont(font));
    // One colour for all the text, what is typed later included.
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, ToQColor(font.Color));
    edit.setPalette(palette);
}

}  // namespace vcl
