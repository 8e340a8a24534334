#pragma once

#include <string_view>

#include "ArchivePack.h"

namespace korvimo {

// Reads one question file the way the public archive writes them:
// - the file is decoded as the trainer's window decodes it (a byte-order
//   mark, else the first marker's encoding) into UTF-8; CRs are dropped and
//   a Ctrl-Z ends the text;
// - a question starts only at a line that begins, after optional blanks,
//   with "Вопрос", blanks, a number and ":" or "."; "Вопрос" elsewhere is text;
// - fields ("Ответ:", "Зачёт:", "Комментарий:" ...) begin at a line start,
//   with no blank before the label, as the archive writes every label: an
//   indented "   Автор: ..." is a line of dialogue in the text. A field's
//   value starts after the colon and runs to the next label;
// - inside a handout no label counts, so a handout that quotes a question's
//   form ("Ответ: [ПРОПУСК 2]") stays whole; only a question heading does,
//   and it ends a handout left open;
// - pack headings ("Чемпионат:", "Дата:", "Редактор:" ...) and "Тур:",
//   which starts a tour, belong to the pack or the current tour. Inside a
//   question a heading counts only alone on its line, as the archive
//   writes them, so a source line "Ссылка: http://..." stays in the source;
//   between questions (before the first, or once a heading has ended one)
//   "Дата: 2004" counts too, and "Автор:" there is the pack's or the tour's
//   author. Other text there goes to the heading above it; before any
//   heading, to the pack's Info;
// - hard-wrapped lines flow into paragraphs; a blank line, a line indented
//   by two blanks or more (a tab counts two) and a numbered item ("1. ",
//   "2) ") start a new one; "(pic: NAME)" and "(aud: NAME)" are pictures and
//   sounds; "<раздатка>...</раздатка>" (or with ‹ ›) is a handout;
// - HTML character references in paragraphs and headings ("&nbsp;",
//   "&#960;") are decoded (CharacterReferences.h); names of pictures and
//   sounds stay as written.
// There is no limit on the number of questions. Nothing is thrown.
// fileName may carry a folder, which is left out of the pack.
ArchivePack ReadArchivePack(std::string_view fileBytes, std::string_view fileName);

}  // namespace korvimo
