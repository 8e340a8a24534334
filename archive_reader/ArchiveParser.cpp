#include "ArchiveParser.h"

#include "CharacterReferences.h"

namespace korvimo {

void AppendHeadingLine(std::string& value, std::string_view line) {
    line = Trimmed(line);
    if (line.empty()) return;
    if (!value.empty()) value += '\n';
    value += DecodeCharacterReferences(line);
}

Headings& ArchiveParser::Scope() { return pack_.tours.empty() ? pack_.headings : pack_.tours.back().headings; }

void ArchiveParser::Line(std::string_view line) {
    LineMark mark = LineMark::Of(line);
    // Quoted text keeps its labels: an indented one is a line of dialogue,
    // and in a handout only a question heading counts, which also ends a
    // handout left open.
    if (mark.kind == LineMark::Kind::Field && mark.indented) mark.kind = LineMark::Kind::Text;
    if (inQuestion_ && blocks_.InHandout() && mark.kind != LineMark::Kind::Question) mark.kind = LineMark::Kind::Text;
    switch (mark.kind) {
        case LineMark::Kind::Question: StartQuestion(mark); return;
        case LineMark::Kind::Field:
            if (inQuestion_) {
                StartField(mark.field, mark.rest);
                return;
            }
            if (mark.field == Field::Author) {
                StartHeading(Heading::Author, false, mark.rest);
                return;
            }
            break;
        case LineMark::Kind::Heading:
            // In a question only a label alone on its line is a heading.
            if (!inQuestion_ || Trimmed(mark.rest).empty()) {
                StartHeading(mark.heading->heading, mark.heading->startsTour, mark.rest);
                return;
            }
            break;
        case LineMark::Kind::Text: break;
    }
    if (inQuestion_) {
        blocks_.Line(line);
        return;
    }
    if (!heading_) heading_ = &Scope()[Heading::Info];
    AppendHeadingLine(*heading_, line);
}

void ArchiveParser::StartQuestion(const LineMark& mark) {
    EndQuestion();
    const int tour = pack_.tours.empty() ? ArchiveQuestion::NoTour : static_cast<int>(pack_.tours.size()) - 1;
    pack_.questions.push_back({.number = std::string(mark.number), .tour = tour});
    inQuestion_ = true;
    StartField(Field::Text, mark.rest);
}

void ArchiveParser::StartField(Field field, std::string_view rest) {
    blocks_.Finish();
    blocks_.Start(pack_.questions.back()[field]);
    blocks_.FirstLine(rest);
}

void ArchiveParser::StartHeading(Heading heading, bool startsTour, std::string_view rest) {
    EndQuestion();
    if (startsTour) pack_.tours.emplace_back();
    // The pack's name stays the pack's, in a tour too.
    Headings& scope = heading == Heading::Title && !startsTour ? pack_.headings : Scope();
    heading_ = &scope[heading];
    AppendHeadingLine(*heading_, rest);
}

void ArchiveParser::EndQuestion() {
    if (!inQuestion_) return;
    blocks_.Finish();
    inQuestion_ = false;
}

void ArchiveParser::Finish() { EndQuestion(); }

}  // namespace korvimo
