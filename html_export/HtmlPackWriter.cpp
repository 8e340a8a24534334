#include "HtmlPackWriter.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "Cp1251.h"
#include "PageFile.h"

namespace korvimo {

namespace {

constexpr std::string_view MainPageName = "Korvimo_Main.html";
constexpr auto MainOpening = Cp1251(u8"<HTML><BODY>\n<H1>Случайный пакет вопросов</H1>\n");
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
    switch (errorCode) {
        case EACCES: return NoAccess;
        case ENOENT: return NoFolder;
        case EISDIR: return FolderInTheWay;
        case ENOSPC: return DiskFull;
        case EROFS: return ReadOnlyDisk;
        case EMFILE: return TooManyFiles;
        case ENAMETOOLONG: return NameTooLong;
        default: return {};
    }
}

// Each piece of a page is built in memory and written with one call, the way
// a text-mode stream would write it: every LF becomes CR LF.
class PageText {
public:
    void Clear() { bytes_.clear(); }

    PageText& operator<<(std::string_view text) {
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
        return *this;
    }

    PageText& operator<<(int number) { return *this << std::string_view(std::to_string(number)); }

    std::string_view bytes() const { return bytes_; }

private:
    std::string bytes_;
};

PackWriteResult Failure(const PageFile& page) {
    PackWriteResult result;
    result.ok = false;
    result.failedFile = page.Page();
    result.errorCode = page.ErrorCode();
    result.reason = page.ErrorText();
    return result;
}

// Writes the last of a page and puts it in place, reporting the first step
// that failed.
PackWriteResult Finish(PageFile& page, const PageText& text) {
    if (!page.Write(text.bytes()) || !page.Commit()) return Failure(page);
    return {};
}

PackWriteResult WritePage(const std::filesystem::path& file, const PageText& text) {
    PageFile page(file);
    if (!page.Open()) return Failure(page);
    return Finish(page, text);
}

}  // namespace

PackWriteResult HtmlPackWriter::WritePack(const QuestionSet& set, const std::filesystem::path& folder) {
    PageFile::RemoveStaleFiles(folder);
    // The main page is opened first, so a folder that takes no files fails
    // before any answer page is written. Its entries go into its temporary
    // file as they are made, and it is put in place last.
    PageFile mainPage(folder / MainPageName);
    if (!mainPage.Open()) return Failure(mainPage);

    PageText entry;
    entry << MainOpening;
    PageText answer;
    int written = 0;
    const auto counted = [&written](PackWriteResult result) {
        result.pagesWritten = written;
        return result;
    };
    for (int i = 1; i <= set.QuestionCount(); ++i) {
        const std::string anchor = "Q" + std::to_string(i);
        const std::string answerName = "Korvimo_" + anchor + ".html";
        entry << "<hr><p><a name = \"" << anchor << "\">" << set.QuestionText(i) << "<br>";
        entry << "<a href = \"" << answerName << AnswerLinkEnd;
        if (!mainPage.Write(entry.bytes())) return counted(Failure(mainPage));
        entry.Clear();

        answer.Clear();
        answer << "<HTML><BODY>" << set.AnswerText(i) << "\n";
        answer << "<br><a href = \"Korvimo_Main.html#Q" << i + 1 << NextQuestionLinkEnd << PageClosing;
        const auto result = WritePage(folder / answerName, answer);
        if (!result.ok) {
            // The main page keeps what was meant for it up to this entry; it
            // has no closing, and the caller tells the user it is incomplete.
            if (mainPage.Commit()) ++written;
            return counted(result);
        }
        ++written;
    }
    entry << PageClosing;
    auto result = Finish(mainPage, entry);
    if (result.ok) ++written;
    return counted(result);
}

std::string ExportFailureMessage(const PackWriteResult& result) {
    std::string text(FailureStart.view());
    text += result.failedFile.filename().string();
    text += ": ";
    const std::string_view russian = RussianReason(result.errorCode);
    text += russian.empty() ? std::string_view(result.reason) : russian;
    text += FailureEnd.view();
    return text;
}

}  // namespace korvimo
