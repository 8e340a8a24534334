// Arbitrary command sequences for the trainer over a few fuzz-made question
// files: after every step the set keeps its invariants and the screen shows
// exactly what that command should show.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ByteFile.h"
#include "FixedTexts.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "HtmlPackWriter.h"
#include "ReferenceLoad.h"
#include "TempDir.h"
#include "Trainer.h"
#include "TrainerFakes.h"

using namespace korvimo;

namespace {

// Upper end of the draw in MakeFiles. The folder entry comes on top of it, so a choice picks among
// two to four entries.
constexpr int MaxFiles = 3;
constexpr int MaxSteps = 48;
// An export of a full set writes a thousand pages; a few per input are enough.
constexpr int MaxExports = 3;
// How every page starts: a policy that lets no script run.
constexpr std::string_view PageOpening =
    "<HTML><HEAD><META http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; object-src 'none'; "
    "base-uri 'none'; form-action 'none'\"></HEAD><BODY>";

// A box as the fake keeps it: every box the trainer shows has the one caption.
std::string Boxed(std::string_view text) { return std::string(text) + "|" + MessageBoxCaption.str(); }

// The bytes kept here are the ones written to disk, so Load can feed the reference model without
// reading the file back.
struct QuestionFile {
    std::filesystem::path path;
    std::optional<std::string> bytes;  // none: the file does not exist
};

// Puts a CR before each LF without looking at what precedes it, as the writer's text-mode rule
// does: "a\r\n" becomes "a\r\r\n", not "a\r\n".
std::string WithCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Reads 16 KiB blocks until Read returns 0. Line ends must come back as stored, since Export
// compares them with the CR LF form.
std::string ReadWhole(const std::filesystem::path& path) {
    ByteFile file;
    FUZZ_CHECK(file.OpenForReading(path));
    std::string bytes;
    char block[1 << 14];
    while (const std::size_t got = file.Read(block, sizeof block)) bytes.append(block, got);
    return bytes;
}

// Runs one trainer against fakes. Each command method notes the state it needs, gives the command,
// then compares set, screen and boxes with what it worked out itself. State carries over from
// command to command, so a load meets whatever the previous steps left behind.
class Session {
public:
    Session(const testing::TempDir& folder, std::vector<QuestionFile> files)
        : folder_(folder), files_(std::move(files)) {}

    // No picks stands for a cancelled dialog. Picks are indexes into files_ and may repeat; a file
    // picked twice is read twice by the model too, in the order picked.
    void Load(std::optional<std::vector<int>> picks) {
        std::optional<std::vector<std::filesystem::path>> choice;
        testing::ReferenceLoad model;
        int opened = 0;
        if (picks) {
            choice.emplace();
            for (int pick : *picks) {
                choice->push_back(files_[pick].path);
                // The path has already gone to the chooser, so the trainer still meets the entry
                // it cannot open; only the model skips it. With three real files, picks 0, 3, 0
                // give opened = 2.
                if (!files_[pick].bytes) continue;
                model.ReadFile(testing::Cp1251Form(*files_[pick].bytes));
                ++opened;
            }
        }
        // Must be set before trainer_.Load(), which gets its files from this fake.
        chooser_.files = choice;
        // A copy, because the trainer draws on screen_ itself.
        const testing::FakeDisplay before = screen_;
        const std::size_t messagesBefore = messages_.shown.size();
        trainer_.Load();

        if (opened == 0) {
            // Cancelled, or nothing could be opened: an empty set, the screen as it was.
            FUZZ_CHECK(set_->QuestionCount() == 0 && set_->CurrentIndex() == 0);
            FUZZ_CHECK(screen_ == before);
            FUZZ_CHECK(messages_.shown.size() == messagesBefore);
            return;
        }
        FUZZ_CHECK(set_->QuestionCount() == model.QuestionCount());
        // Holds for any opened file, even one that yields no questions: the index is then 1 with a
        // count of 0, unlike the 0 after a cancelled load.
        FUZZ_CHECK(set_->CurrentIndex() == 1);
        for (int i = 1; i <= model.QuestionCount(); ++i) {
            FUZZ_CHECK(set_->QuestionText(i) == model.Slots()[i].question);
            FUZZ_CHECK(set_->AnswerText(i) == model.Slots()[i].answer);
        }
        CheckQuestionShown(set_->QuestionText(1));
        // One box for the whole load when the limit is reached, however many files were picked.
        FUZZ_CHECK(messages_.shown.size() == messagesBefore + (model.LimitReached() ? 1 : 0));
        if (model.LimitReached()) FUZZ_CHECK(messages_.shown.back() == Boxed(QuestionLimitMessage));
    }

    void Step(bool forward) {
        // Index and count are taken before the command, as the expected move is worked out from
        // the old position.
        const int index = set_->CurrentIndex();
        const int count = set_->QuestionCount();
        const testing::FakeDisplay before = screen_;
        const std::size_t messagesBefore = messages_.shown.size();
        forward ? trainer_.NextQuestion() : trainer_.PreviousQuestion();
        if (count == 0) {
            FUZZ_CHECK(messages_.shown.size() == messagesBefore + 1);
            FUZZ_CHECK(messages_.shown.back() == Boxed(NotLoadedMessage));
            FUZZ_CHECK(screen_ == before && set_->CurrentIndex() == index);
            return;
        }
        // Moves wrap at both ends: with 5 questions, forward from 5 gives 1 and back from 1 gives
        // 5. A single question leads to itself either way.
        const int expected = forward ? (index == count ? 1 : index + 1) : (index == 1 ? count : index - 1);
        FUZZ_CHECK(set_->CurrentIndex() == expected);
        FUZZ_CHECK(messages_.shown.size() == messagesBefore);
        const std::string_view text = set_->QuestionText(expected);
        const auto marker = text.find(DisplayMarker.view());
        // Stepping shows the text from the marker on, marker included, or an empty line when there
        // is none. Load differs: it shows the first question whole.
        CheckQuestionShown(marker == std::string_view::npos ? std::string_view() : text.substr(marker));
    }

    // With nothing loaded the notice goes on the screen in red, not into a box as in Step. An
    // answer stands alone, without the hint line.
    void ShowAnswer() {
        const int index = set_->CurrentIndex();
        trainer_.ShowAnswer();
        FUZZ_CHECK(set_->CurrentIndex() == index);
        if (set_->QuestionCount() == 0) {
            FUZZ_CHECK(screen_.color == clRed);
            FUZZ_CHECK(screen_.lines == std::vector<std::string>{NotLoadedNotice.str()});
        } else {
            FUZZ_CHECK(screen_.color == clGreen);
            FUZZ_CHECK(screen_.lines == std::vector<std::string>{std::string(set_->AnswerText(index))});
        }
    }

    // Builds each expected page from the set's texts and compares it byte for byte with the file.
    // An empty set still gives a main page, of heading and closing only.
    void Export() {
        // A fresh folder each time: overwriting a thousand pages makes the
        // file system flush each one, and the fuzzer would crawl.
        const auto pages = folder_.path() / "pages";
        std::filesystem::remove_all(pages);
        std::filesystem::create_directory(pages);
        const int index = set_->CurrentIndex();
        const testing::FakeDisplay before = screen_;
        const auto result = HtmlPackWriter::WritePack(*set_, pages);
        FUZZ_CHECK(result.ok);
        FUZZ_CHECK(set_->CurrentIndex() == index && screen_ == before);

        std::string main = std::string(PageOpening) + Cp1251(u8"\n<H1>Случайный пакет вопросов</H1>\n").str();
        for (int i = 1; i <= set_->QuestionCount(); ++i) {
            const std::string n = std::to_string(i);
            main += "<hr><p><a name = \"Q" + n + "\">" + std::string(set_->QuestionText(i)) + "<br>";
            main += "<a href = \"Korvimo_Q" + n + ".html\">" + Cp1251(u8"<b>Ответ...</b></p>").str();
            const std::string answer = std::string(PageOpening) + std::string(set_->AnswerText(i)) +
                                       "\n<br><a href = \"Korvimo_Main.html#Q" + std::to_string(i + 1) + "\">" +
                                       Cp1251(u8"Следующий вопрос</a></BODY></HTML>").str();
            FUZZ_CHECK(ReadWhole(pages / ("Korvimo_Q" + n + ".html")) == WithCrLf(answer));
        }
        // The main page is gathered with bare LFs and converted once, so line ends inside question
        // texts are converted along with the markup's.
        main += "</BODY></HTML>";
        FUZZ_CHECK(ReadWhole(pages / "Korvimo_Main.html") == WithCrLf(main));
    }

    void CheckInvariants() const {
        const int count = set_->QuestionCount();
        FUZZ_CHECK(count >= 0 && count <= QuestionSet::MaxQuestions);
        // The index is held to a range only when there are questions; an empty set may have 0 or
        // 1.
        if (count > 0) FUZZ_CHECK(set_->CurrentIndex() >= 1 && set_->CurrentIndex() <= count);
        // Slots past the count must be empty, so a short load after a long one may leave no old
        // text.
        for (int i = count + 1; i < QuestionSet::SlotCapacity; ++i)
            FUZZ_CHECK(set_->QuestionText(i).empty() && set_->AnswerText(i).empty());
    }

private:
    void CheckQuestionShown(std::string_view text) const {
        FUZZ_CHECK(screen_.color == clBlack);
        FUZZ_CHECK(screen_.lines == (std::vector<std::string>{std::string(text), AnswerHint.str()}));
    }

    const testing::TempDir& folder_;
    std::vector<QuestionFile> files_;
    std::unique_ptr<QuestionSet> set_ = std::make_unique<QuestionSet>();
    testing::FakeDisplay screen_;
    testing::FakeMessages messages_;
    testing::FakeChooser chooser_;
    // Declared last because it is built from references to the members above, which must exist
    // first and outlive it.
    Trainer trainer_{*set_, screen_, messages_, chooser_};
};

std::vector<QuestionFile> MakeFiles(FuzzedDataProvider& input, const testing::TempDir& folder) {
    std::vector<QuestionFile> files;
    const int count = input.ConsumeIntegralInRange(1, MaxFiles);
    for (int i = 0; i < count; ++i) {
        const std::string unit = input.ConsumeRandomLengthString(2048);
        auto bytes = testing::RepeatedFile(reinterpret_cast<const std::uint8_t*>(unit.data()), unit.size());
        // Written before the bytes are moved into the entry on the next line.
        const auto path = folder.Write("questions" + std::to_string(i) + ".txt", bytes);
        files.push_back({path, std::move(bytes)});
    }
    // A name the chooser hands over but that cannot be opened as a file.
    files.push_back({folder.path(), std::nullopt});
    return files;
}

std::optional<std::vector<int>> ConsumeChoice(FuzzedDataProvider& input, int fileCount) {
    // One value in eight cancels. A provider that has run dry returns the low end of the range, so
    // it cancels too.
    if (input.ConsumeIntegralInRange(0, 7) == 0) return std::nullopt;
    std::vector<int> picks(input.ConsumeIntegralInRange(1, 4));
    for (int& pick : picks) pick = input.ConsumeIntegralInRange(0, fileCount - 1);
    return picks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing::TempDir folder;
    FuzzedDataProvider input(data, size);
    auto files = MakeFiles(input, folder);
    // Taken before files is moved into the session.
    const int fileCount = static_cast<int>(files.size());
    Session session(folder, std::move(files));
    int exports = 0;
    // Stops when the input runs out; otherwise the remaining steps would all draw 0 and repeat
    // cancelled loads.
    for (int step = 0; step < MaxSteps && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange(0, 4)) {
            case 0: session.Load(ConsumeChoice(input, fileCount)); break;
            case 1: session.Step(true); break;
            case 2: session.Step(false); break;
            case 3: session.ShowAnswer(); break;
            default:
                // Counts skipped exports as well; from the fourth on, the step does nothing but
                // the invariant check.
                if (exports++ < MaxExports) session.Export();
                break;
        }
        session.CheckInvariants();
    }
    return 0;
}
