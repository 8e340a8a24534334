// Arbitrary bytes as a question file, read into a set that held the previous
// input's load; the set must then hold exactly what the plain byte-by-byte
// reading says.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "QuestionFileReader.h"
#include "ReferenceLoad.h"

using namespace korvimo;

namespace {

void CheckStoredText(const QuestionSet& set, const testing::ReferenceLoad& model, const std::string& fileBytes) {
    // The load took in the file's text-mode bytes, all of them unless the
    // set filled up.
    const std::string text = testing::ReferenceLoad::TextModeBytes(fileBytes);
    std::string taken;
    std::string kept;
    for (const auto& piece : model.Pieces()) {
        taken += piece.bytes;
        if (!piece.discarded) kept += piece.bytes;
    }
    FUZZ_CHECK(text.compare(0, taken.size(), taken) == 0);
    FUZZ_CHECK(model.LimitReached() ? taken.size() < text.size() : taken.size() == text.size());

    // All stored texts in slot order are that text less only what repeated
    // answer lines discarded and slot 0's answer side, which is not kept;
    // slot 0 holds no question.
    FUZZ_CHECK(set.QuestionText(0).empty());
    FUZZ_CHECK(set.AnswerText(0).empty());
    std::string stored = model.Slots()[0].answer;
    for (int i = 1; i <= set.QuestionCount(); ++i) {
        stored += set.QuestionText(i);
        stored += set.AnswerText(i);
    }
    FUZZ_CHECK(stored == kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fileBytes = testing::RepeatedFile(data, size);

    // Kept from one input to the next: a load must leave nothing of the last.
    static const auto set = std::make_unique<QuestionSet>();
    const LoadReport report = QuestionFileReader::ReadBytes({fileBytes}, *set);
    FUZZ_CHECK(report.filesRead.size() == 1 && !report.outOfMemory);

    // A Windows-1251 file is read byte for byte; another as its Windows-1251 form.
    const std::string text =
        report.filesRead[0].encoding == TextEncoding::Windows1251 ? fileBytes : testing::Cp1251Form(fileBytes);
    testing::ReferenceLoad model;
    model.ReadFile(text);

    FUZZ_CHECK(set->QuestionCount() >= 0 && set->QuestionCount() <= QuestionSet::MaxQuestions);
    FUZZ_CHECK(set->QuestionCount() == model.QuestionCount());
    FUZZ_CHECK(set->CurrentIndex() == 1);
    FUZZ_CHECK(set->LimitReached() == model.LimitReached());
    for (int i = 0; i < QuestionSet::SlotCapacity; ++i) {
        const bool loaded = i <= model.QuestionCount();
        FUZZ_CHECK(set->QuestionText(i) == (loaded ? model.Slots()[i].question : std::string()));
        FUZZ_CHECK(set->AnswerText(i) == (loaded && i > 0 ? model.Slots()[i].answer : std::string()));
    }
    CheckStoredText(*set, model, text);
    return 0;
}
