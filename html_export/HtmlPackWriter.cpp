#include "HtmlPackWriter.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <string_view>
#include <utility>

#include "ByteFile.h"
#include "Cp1251.h"
#include "PageFile.h"
#include "PageFolder.h"
#include "Utf8ToCp1251.h"

namespace korvimo {

namespace {

constexpr std::string_view MainPageName = "Korvimo_Main.html";
// Every page starts so. The texts go in as the files write them, markup
// included, so the page's own policy keeps a question file's script from
// running, while its pictures, styles and links still work.
constexpr std::string_view PageOpening =
    "<HTML><HEAD><META http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; object-src 'none'; "
    "base-uri 'none'; form-action 'none'\"></HEAD><BODY>";
constexpr auto MainHeading = Cp1251(u8"\n<H1>Случайный пакет вопросов</H1>\n");
constexpr auto AnswerLinkEnd = Cp1251(u8"\"><b>Ответ...</b></p>");
constexpr auto NextQuestionLinkEnd = Cp1251(u8"\">Следующий вопрос</a>");
constexpr std::string_view PageClosing = "</BODY></HTML>";
constexpr auto FailureStart = Cp1251(u8"Не удалось записать файл ");
constexpr auto FailureEnd = Cp1251(u8". HTML-пакет сформирован не полностью.");

// The C runtime gives its reasons in English; the message reads better with
// the common ones said in Russian. Empty for the others.
std::string_view RussianReason(int errorCode) {
    static constexpr auto NoAccess = Cp1251(u8"нет доступа");
    static constexpr auto NoFolder = Cp1251(u8"нет такой папки");
    static constexpr auto FolderInTheWay = Cp1251(u8"на месте файла стоит папка");
    static constexpr auto DiskFull = Cp1251(u8"на диске нет места");
    static constexpr auto ReadOnlyDisk = Cp1251(u8"диск только для чтения");
    static constexpr auto TooManyFiles = Cp1251(u8"открыто слишком много файлов");
    static constexpr auto NameTooLong = Cp1251(u8"слишком длинное имя");
    static constexpr auto NotAFile = Cp1251(u8"на месте файла стоит не обычный файл");
    static constexpr auto OtherLinks = Cp1251(u8"у файла есть другие жёсткие ссылки, его нельзя заменить");
    switch (errorCode) {
        case EACCES: return NoAccess;
        case ENOENT: return NoFolder;
        case EISDIR: return FolderInTheWay;
        case ENOSPC: return DiskFull;
        case EROFS: return ReadOnlyDisk;
        case EMFILE: return TooManyFiles;
        case ENAMETOOLONG: return NameTooLong;
        case ByteFile::NotRegularFile: return NotAFile;
        case EMLINK: return OtherLinks;
        default: return {};
    }
}

// A page's text on its way into its file, the way a text-mode stream would
// write it: every LF becomes CR LF. It is handed on in pieces of about
// PieceSize bytes, so a long answer is written without a second copy of it
// in memory, while a page of usual size still goes out in one write. The
// pieces are collected in a buffer the caller keeps from page to page.
class PageText {
public:
    PageText(PageFile& page, std::string& buffer) : page_(page), bytes_(buffer) { bytes_.clear(); }

    PageText& operator<<(std::string_view text) {
        while (!text.empty()) {
            const std::string_view piece = text.substr(0, PieceSize);
            text.remove_prefix(piece.size());
            AppendWithCrLf(piece);
            if (bytes_.size() >= PieceSize) Flush();
        }
        return *this;
    }

    PageText& operator<<(int number) { return *this << std::string_view(std::to_string(number)); }

    // True once a piece could not be written; what follows is dropped.
    bool Failed() const { return failed_; }

    // False once any piece could not be written.
    bool Flush() {
        if (!failed_ && !bytes_.empty()) failed_ = !page_.Write(bytes_);
        bytes_.clear();
        return !failed_;
    }

private:
    static constexpr std::size_t PieceSize = 1 << 16;

    void AppendWithCrLf(std::string_view text) {
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (!lf) {
                bytes_.append(p, end);
                break;
            }
            bytes_.append(p, lf);
            bytes_.append("\r\n");
            p = lf + 1;
        }
    }

    PageFile& page_;
    std::string& bytes_;
    bool failed_ = false;
};

PackWriteResult Failure(std::filesystem::path page, int errorCode) {
    PackWriteResult result;
    result.ok = false;
    result.failedFile = std::move(page);
    result.errorCode = errorCode;
    result.reason = PageFile::Describe(errorCode);
    return result;
}

PackWriteResult Failure(const PageFile& page) { return Failure(page.Page(), page.ErrorCode()); }

// The pages put in place so far, and how many of them were written in place.
struct Tally {
    int pages = 0;
    int inPlace = 0;

    void Add(const PageFile& page) {
        ++pages;
        if (page.InPlace()) ++inPlace;
    }

    PackWriteResult Counted(PackWriteResult result) const {
        result.pagesWritten = pages;
        result.pagesWrittenInPlace = inPlace;
        return result;
    }
};

// Writes the last of a page and closes it, reporting the first step that
// failed; the page is put in place later.
PackWriteResult Close(PageFile& page, PageText& text) {
    if (!text.Flush() || !page.Close()) return Failure(page);
    return {};
}

PackWriteResult Finish(PageFile& page, PageText& text, Tally& tally) {
    auto result = Close(page, text);
    if (result.ok && !page.PutInPlace()) result = Failure(page);
    if (result.ok) tally.Add(page);
    return result;
}

// The answer pages written and closed, waiting to be put in place.
using StagedPages = std::deque<PageFile>;

PackWriteResult WriteAnswerPage(StagedPages& staged, const PageFolder& folder, std::string_view name,
                                std::string_view answerText, int nextQuestion, std::string& buffer) {
    PageFile& page = staged.emplace_back(folder, name);
    PackWriteResult result;
    if (page.Open()) {
        PageText text(page, buffer);
        text << PageOpening << answerText << "\n";
        text << "<br><a href = \"Korvimo_Main.html#Q" << nextQuestion << NextQuestionLinkEnd << PageClosing;
        result = Close(page, text);
    } else {
        result = Failure(page);
    }
    if (!result.ok) staged.pop_back();
    return result;
}

// Stops at the first page that cannot be put in place; the rest are removed.
PackWriteResult PutInPlace(StagedPages& staged, Tally& tally) {
    for (PageFile& page : staged) {
        if (!page.PutInPlace()) return Failure(page);
        tally.Add(page);
    }
    return {};
}

}  // namespace

// Every page is written before the first is put in place, the main page
// last, so an export that is killed leaves the old set of pages or the new
// one, but for the moment of the renames; exports into one folder take
// turns, so two of them never mix their sets. A page that cannot be written
// ends the export as it always has: the pages before it are put in place,
// and the main page with the entries written so far.
PackWriteResult HtmlPackWriter::WritePack(const QuestionSet& set, const std::filesystem::path& folder) {
    PageFolder pages(folder);
    if (!pages.Open()) return Failure(folder / MainPageName, pages.ErrorCode());
    pages.LockForExport();
    pages.RemoveStaleFiles();
    // The main page is opened first, so a folder that takes no files fails
    // before any answer page is written. Its entries go into its temporary
    // file as they are made.
    PageFile mainPage(pages, MainPageName);
    if (!mainPage.Open()) return Failure(mainPage);

    std::string mainBuffer;
    std::string answerBuffer;
    PageText main(mainPage, mainBuffer);
    main << PageOpening << MainHeading;
    Tally tally;
    StagedPages staged;
    for (int i = 1; i <= set.QuestionCount(); ++i) {
        const std::string anchor = "Q" + std::to_string(i);
        const std::string answerName = "Korvimo_" + anchor + ".html";
        main << "<hr><p><a name = \"" << anchor << "\">" << set.QuestionText(i) << "<br>";
        main << "<a href = \"" << answerName << AnswerLinkEnd;
        // The entries go out a piece at a time, not one write each; a write
        // that failed stops the export at the next entry.
        if (main.Failed()) {
            PutInPlace(staged, tally);
            return tally.Counted(Failure(mainPage));
        }
        const auto result = WriteAnswerPage(staged, pages, answerName, set.AnswerText(i), i + 1, answerBuffer);
        if (!result.ok) {
            // The main page keeps what was meant for it up to this entry; it
            // has no closing, and the caller tells the user it is incomplete.
            if (PutInPlace(staged, tally).ok) Finish(mainPage, main, tally);
            return tally.Counted(result);
        }
    }
    main << PageClosing;
    auto result = Close(mainPage, main);
    if (result.ok) result = PutInPlace(staged, tally);
    if (result.ok && !mainPage.PutInPlace()) result = Failure(mainPage);
    if (result.ok) tally.Add(mainPage);
    return tally.Counted(result);
}

std::string ExportFailureMessage(const PackWriteResult& result) {
    std::string text(FailureStart.view());
    text += result.failedFile.filename().string();
    text += ": ";
    const std::string_view russian = RussianReason(result.errorCode);
    text += russian.empty() ? Utf8ToCp1251(result.reason) : std::string(russian);
    text += FailureEnd.view();
    return text;
}

}  // namespace korvimo
