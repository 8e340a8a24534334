#pragma once

#include <string>
#include <string_view>

#include "ArchivePack.h"

namespace korvimo {

// Turns a field's lines into blocks as they come, one line at a time:
// wrapped lines flow into a paragraph until a blank line, an indented line
// or a numbered item; handout tags open and close a handout anywhere in a
// line; a finished paragraph is split at its pictures and sounds.
// The blocks go to the list given to Start, which must stay where it is
// until Finish.
class BlockBuilder {
public:
    void Start(Blocks& out);
    // The text after a label on the label's own line.
    void FirstLine(std::string_view text) { Line(text, false); }
    void Line(std::string_view line) { Line(line, true); }
    void Finish();
    // Whether the text so far left a handout open.
    bool InHandout() const { return current_ != top_; }

private:
    void Line(std::string_view line, bool atLineStart);
    void Segment(std::string_view text, bool atLineStart);
    void EndParagraph();
    void OpenHandout();
    void CloseHandout();

    Blocks* top_ = nullptr;
    Blocks* current_ = nullptr;  // top_, or the open handout's blocks
    std::string paragraph_;
};

// A paragraph's text as blocks: the text between its "(pic: NAME)" and
// "(aud: NAME)", trimmed, and the pictures and sounds themselves.
void AppendParagraph(std::string_view text, Blocks& out);

}  // namespace korvimo
